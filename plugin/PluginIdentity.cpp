// Brindlewave's identity as the CLAP descriptor carries it.

#include "PluginHooks.h"

namespace clapwrapper
{
const PluginIdentity& pluginIdentity()
{
    static constexpr const char* features[] = { "audio-effect", nullptr };
    static constexpr PluginIdentity identity {
        "com.quillfen.brindlewave", // id
        "Brindlewave",              // name
        "Quillfen",                 // vendor
        "",                         // url: none, but never null
        "https://www.quillfen.com", // manual url
        "https://www.quillfen.com", // support url
        BRINDLEWAVE_VERSION_STRING, // version, the project's, as the editor shows it
        "Brindlewave",              // description
        features,
    };
    return identity;
}
} // namespace clapwrapper
