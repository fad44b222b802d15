/*
 * Holds the installed sign-in plugin; buscar() gives null until instalar() sets one.
 */
#include "core/plugin_google.h"

namespace velmora {
namespace {
PluginGoogle* g_plugin = nullptr;
}

PluginGoogle* PluginGoogle::buscar() { return g_plugin; }
void PluginGoogle::instalar(PluginGoogle* p) { g_plugin = p; }

}  // namespace velmora
