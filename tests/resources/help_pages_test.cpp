// The two help pages in resources/help/: each parses as well-formed markup (strict XML,
// which every HTML parser also reads), declares UTF-8 and its language, runs no script
// and loads nothing from elsewhere, links only to its own sections, and names every
// menu item, soft key and message of its language exactly as the program shows them,
// the menu's top-level items in menu order.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// One page and what it must say. Strings are compared as UTF-8 bytes with what Text returns, so
// each is written with single blanks and with none at its ends.
struct PageCase {
    const char* file;
    const char* language;
    std::vector<std::string> menuItems;     // every item and soft key, as an element of class "item"
    std::vector<std::string> topLevelItems;  // the menu's own items, top to bottom
    std::vector<std::string> texts;          // messages and names that must appear in the text
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its file name instead of a dump of the struct.
void PrintTo(const PageCase& page, std::ostream* out) { *out << page.file; }

// Text returns entities already resolved, so "<PlayData>" here matches a page that writes it as
// &lt;PlayData&gt;. "\\kezaen.txt" stands for a single backslash.
const PageCase kPages[] = {
    {"KezaEn.htm",
     "en",
     {"Note/C", "Menu", "NewGame", "NewGame(Hi-Lev)", "RePlay", "Open", "Save", "Save As", "Eraser",
      "All notes in a selected cell", "All notes of board", "All incorrect number of board", "Hint", "Color",
      "Standard", "Red", "Blue", "Green", "Gray", "Custom", "Num.Pad", "About", "Version/Exit"},
     {"NewGame", "NewGame(Hi-Lev)", "RePlay", "Open", "Save", "Save As", "Eraser", "Hint", "Color", "Num.Pad",
      "About", "Version/Exit"},
     {"NewGame?", "NewGame(Hi-Lev)?", "RePlay?", "Exit?", "There is no hint...",
      "This is difficult. Solved in Keza...", "Good job!", "Ver.7.00", "Keza03072024_090503", ".kez",
      "KEZBMP1.bmp", "KEZBMP2.bmp", "KEZBMP3.bmp", "KEZCOL1.ini", "\\kezaen.txt", "<PlayData>"}},
    {"Keza.htm",
     "ja",
     {"メモ・C", "メニュー", "新規", "新規（ちょい難）", "やり直し", "開く", "上書き保存", "名前を付けて保存",
      "消しゴム", "選択マスメモ書きクリア", "全マスメモ書きクリア", "間違いマス全クリア", "ヒント", "画面色",
      "標準", "赤系", "青系", "緑系", "グレー系", "カスタム", "ナンバーパッド", "説明書", "バージョン・終了"},
     {"新規", "新規（ちょい難）", "やり直し", "開く", "上書き保存", "名前を付けて保存", "消しゴム", "ヒント",
      "画面色", "ナンバーパッド", "説明書", "バージョン・終了"},
     {"新規問題をしますか？", "新規(ちょい難)問題をしますか？", "この問題をやり直しますか？", "終了しますか？",
      "ヒントを出せません...", "読み込んだ問題はKezaで解けない問題です...", "Good job!", "Ver.7.00",
      "けざ20240307_090503", ".kez", "KEZBMP1.bmp", "KEZBMP2.bmp", "KEZBMP3.bmp", "KEZCOL1.ini",
      "\\kezaen.txt", "<PlayData>"}},
};

// The text of the whole subtree, nested elements included. xmlNodeGetContent hands over an
// allocated buffer, so it is copied before it is freed.
std::string Text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    // Line breaks and runs of blanks read as one space, as a browser shows them.
    std::string folded;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        // Leading blanks are dropped because folded is still empty, and later ones when a space
        // was just added: "\n Save \n  As " becomes "Save As ", and the loop below removes the
        // last space.
        if (blank && (folded.empty() || folded.back() == ' ')) continue;
        folded += blank ? ' ' : c;
    }
    while (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

std::string Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// An absent attribute and an empty one both give "", so callers can't tell them apart.
std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// Compares the whole attribute, not a list of classes: class="item wide" would not count as
// "item".
bool HasClass(const xmlNode* node, const std::string& name) { return Attribute(node, "class") == name; }

// Appends node, its following siblings and all their descendants in document order, each parent
// before its children. MenuTableFollowsTheMenu relies on that order to search forward from a
// heading.
void Elements(xmlNode* node, std::vector<xmlNode*>& all) {
    for (xmlNode* child = node; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        all.push_back(child);
        Elements(child->children, all);
    }
}

// Folds byte by byte. The unsigned char parameter matters, since std::tolower is undefined for the
// negative values that bytes of Japanese text have where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class HelpPage : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override {
        const std::string path = std::string(KEZA_SOURCE_DIR) + "/resources/help/" + GetParam().file;
        // Strict parsing: an unclosed or misnested element, a bad entity or a byte that
        // is not UTF-8 makes it fail.
        document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
        ASSERT_NE(document, nullptr) << path << " is not well-formed";
        // Reached only with a parsed document, because the failed assertion above returns from
        // SetUp. GoogleTest then skips the test body but still runs TearDown, hence the null check
        // there.
        Elements(xmlDocGetRootElement(document), elements);
    }
    void TearDown() override {
        if (document != nullptr) xmlFreeDoc(document);
    }

    xmlDoc* document = nullptr;
    // Pointers into document's tree, not owned here; they are invalid once TearDown frees it.
    std::vector<xmlNode*> elements;
};

TEST_P(HelpPage, IsAStandAloneUtf8PageInItsLanguage) {
    const xmlNode* root = xmlDocGetRootElement(document);
    EXPECT_EQ(Name(root), "html");
    EXPECT_EQ(Attribute(root, "lang"), GetParam().language);
    // Fatal, because the next line reads through this pointer.
    ASSERT_NE(document->intSubset, nullptr) << "no doctype";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(document->intSubset->name)), "html");

    bool charset = false, viewport = false, title = false;
    for (const xmlNode* element : elements) {
        const std::string name = Name(element);
        if (name == "meta" && Lower(Attribute(element, "charset")) == "utf-8") charset = true;
        if (name == "meta" && Attribute(element, "name") == "viewport") viewport = true;
        if (name == "title" && !Text(element).empty()) title = true;
        // Nothing runs and nothing is fetched: the page works from the device alone.
        EXPECT_NE(name, "script");
        for (const char* loader : {"link", "img", "iframe", "object", "embed", "audio", "video", "source", "base"}) {
            EXPECT_NE(name, loader) << "the page loads a resource";
        }
        // Covers every element, whatever its name; an element without src reads as "" and passes.
        EXPECT_EQ(Attribute(element, "src"), "");
        for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
            // rfind with position 0 looks only at the start of the name: "onclick" gives 0 and
            // fails, while "content" gives npos although it contains "on".
            EXPECT_NE(Lower(reinterpret_cast<const char*>(attribute->name)).rfind("on", 0), 0u)
                << "event handler on <" << name << ">";
        }
        if (name == "style") {
            const std::string css = Lower(Text(element));
            EXPECT_EQ(css.find("url("), std::string::npos);
            EXPECT_EQ(css.find("@import"), std::string::npos);
        }
    }
    EXPECT_TRUE(charset);
    EXPECT_TRUE(viewport);
    EXPECT_TRUE(title);
}

TEST_P(HelpPage, LinksLeadToItsOwnSections) {
    std::set<std::string> ids;
    for (const xmlNode* element : elements) {
        const std::string id = Attribute(element, "id");
        if (!id.empty()) {
            // insert reports false in second for an id already seen, which would leave a link to
            // it ambiguous.
            EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
        }
    }
    int links = 0;
    for (const xmlNode* element : elements) {
        if (Name(element) != "a") continue;
        const std::string target = Attribute(element, "href");
        // An anchor without href also stops here, so the first character read next exists.
        ASSERT_FALSE(target.empty());
        ASSERT_EQ(target[0], '#') << "link out of the page: " << target;
        // The ids are stored without the hash sign, so "#menu" is looked up as "menu".
        EXPECT_TRUE(ids.count(target.substr(1))) << "no section " << target;
        ++links;
    }
    // Keeps the test from passing with nothing checked if the loop finds no anchors.
    EXPECT_GT(links, 10);
}

TEST_P(HelpPage, NamesEveryMenuItemAndMessageAsTheProgramShowsThem) {
    std::set<std::string> items;
    for (const xmlNode* element : elements) {
        if (HasClass(element, "item")) items.insert(Text(element));
    }
    // Checked in one direction only: an extra item on the page does not fail, and repeated ones
    // collapse in the set.
    for (const std::string& item : GetParam().menuItems) EXPECT_TRUE(items.count(item)) << item;

    // Taken from the root, so a message may span inline elements. A line break inside a Japanese
    // message would become a space and prevent the match.
    const std::string text = Text(xmlDocGetRootElement(document));
    for (const std::string& wanted : GetParam().texts) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    }
}

TEST_P(HelpPage, MenuTableFollowsTheMenu) {
    // The table right after the menu section's heading, first column.
    auto heading = std::find_if(elements.begin(), elements.end(),
                                [](const xmlNode* e) { return Attribute(e, "id") == "menu"; });
    // Fatal, since the search below starts from this iterator.
    ASSERT_NE(heading, elements.end());
    auto table = std::find_if(heading, elements.end(), [](const xmlNode* e) { return Name(e) == "table"; });
    ASSERT_NE(table, elements.end());
    std::vector<xmlNode*> cells;
    // Starts at the table's children, as starting at the table itself would also collect the
    // siblings that follow it.
    Elements((*table)->children, cells);
    std::vector<std::string> firstColumn;
    for (const xmlNode* cell : cells) {
        // xmlFirstElementChild skips the white space between tags. A row that opens with a th adds
        // nothing, so header rows stay out.
        if (Name(cell) == "td" && cell->parent != nullptr && xmlFirstElementChild(cell->parent) == cell) {
            firstColumn.push_back(Text(cell));
        }
    }
    // Vector equality checks order and number as well as text, so a missing, extra or moved row
    // fails.
    EXPECT_EQ(firstColumn, GetParam().topLevelItems);
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpPage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the language serves where the file name with its dot
                             // could not.
                             return std::string(info.param.language);
                         });

}  // namespace
