/*
 * Keeps two independent pointers, one per service, each null until its own instalar() and replaced
 * by a later call.
 */
#include "core/plugin_avisos.h"

namespace velmora {
namespace {
PluginAvisos* g_plugin = nullptr;
PaginaWeb* g_pagina = nullptr;
}  // namespace

PluginAvisos* PluginAvisos::buscar() { return g_plugin; }
void PluginAvisos::instalar(PluginAvisos* p) { g_plugin = p; }
PaginaWeb* PaginaWeb::buscar() { return g_pagina; }
void PaginaWeb::instalar(PaginaWeb* p) { g_pagina = p; }

}  // namespace velmora
