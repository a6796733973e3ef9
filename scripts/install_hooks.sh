#!/usr/bin/env bash
# Installs the repository's git hooks (scripts/hooks/) where git looks for them: the
# hooks folder of the repository that this checkout belongs to, which every worktree
# of it shares (git rev-parse --git-path hooks, which also follows core.hooksPath).
# A hook of the same name that is not one of ours is left alone, with a note. Outside
# a git checkout nothing is done.
set -euo pipefail
cd "$(dirname "$0")/.."

hooks=$(git rev-parse --path-format=absolute --git-path hooks 2>/dev/null) || exit 0
mkdir -p "$hooks"
for hook in scripts/hooks/*; do
  name=$(basename "$hook")
  installed="$hooks/$name"
  # Each of ours says so on its second line: "# Keza's NAME hook".
  if [ -e "$installed" ] && ! grep -q "^# Keza's $name hook" "$installed"; then
    echo "install_hooks: $installed is not Keza's; left as it is" >&2
  elif ! cmp -s "$hook" "$installed"; then
    cp "$hook" "$installed"
    chmod +x "$installed"
  fi
done
