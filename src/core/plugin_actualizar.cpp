/*
 * Holds the one installed plugin as a plain pointer, null until instalar().
 */
#include "core/plugin_actualizar.h"

namespace velmora {
namespace {
PluginActualizar* g_plugin = nullptr;
}

PluginActualizar* PluginActualizar::buscar() { return g_plugin; }
void PluginActualizar::instalar(PluginActualizar* p) { g_plugin = p; }

}  // namespace velmora
