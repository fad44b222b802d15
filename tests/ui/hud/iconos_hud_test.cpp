// Every picture the HUD names is in the generated resource set: the action
// buttons' icons, the zoom buttons and the NPC signs' symbols, so playing
// logs no missing picture.
#include <gtest/gtest.h>

#include <string>

#include "motor/plataforma/recursos.h"
#include "ui/hud/botonera.h"
#include "ui/hud/hud.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

using velmora::Iconos3D;

TEST(IconosHud, CadaIconoQueNombraElHudSeGenera) {
    const motor::Recursos& r = motor::Recursos::global();
    if (!r.existe(velmora::Estilo::RUTA_BOTON)) GTEST_SKIP() << "sin recursos generados";
    std::vector<std::string> nombres = {"boton_acercar", "boton_alejar", Iconos3D::PODER_COMUN};
    for (std::string_view id : velmora::Botonera::BOTONES) nombres.emplace_back(velmora::Botonera::dibujo(id));
    for (std::string_view rol : velmora::Hud::ROLES()) nombres.emplace_back(velmora::Hud::simbolo(rol)->icono);
    for (const std::string& n : nombres) EXPECT_TRUE(r.existe(Iconos3D::ruta(n))) << n;
}
