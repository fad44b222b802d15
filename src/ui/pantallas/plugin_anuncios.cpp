/*
 * Holds the pointer to the one installed advert plugin, null until instalar sets it, and never
 * deletes it.
 */
#include "ui/pantallas/plugin_anuncios.h"

namespace velmora {
namespace {
PluginAnuncios* g_plugin = nullptr;
}

PluginAnuncios* PluginAnuncios::buscar() { return g_plugin; }
void PluginAnuncios::instalar(PluginAnuncios* p) { g_plugin = p; }

}  // namespace velmora
