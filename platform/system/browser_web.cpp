// The web page's browser, for the pages the device opens: the worker asks the page to
// open the page in a new tab (the page maps the device's program folder to its help/).
#include <emscripten.h>

#include "platform/system/system_state.h"

namespace device {

namespace {

EM_JS(void, keza_open_page, (const char* hostPath), {
    postMessage({type: 'open', path: UTF8ToString(hostPath)});
});

}  // namespace

long OpenInBrowser(const std::string& hostPath) {
    static long nextTab = 0x1000;
    keza_open_page(hostPath.c_str());
    return ++nextTab;
}

}  // namespace device
