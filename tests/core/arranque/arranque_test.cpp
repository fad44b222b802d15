// Start-up: the global services in their order, the scenes by name, and the
// velmora program itself run for a few frames under the offscreen driver.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <string>

#include "apoyo/carpeta_temporal.h"
#include "core/bus.h"
#include "core/arranque/escenas.h"
#include "core/quality.h"
#include "core/textos.h"
#include "core/arranque/servicios.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"

using namespace velmora;

// Services are looked up by name and also compared with the root's children by position, so both
// the registration and the creation order are pinned. The scene is then expected at index
// `orden.size()`, right behind the last service.
TEST(Servicios, CreatedInOrderBeforeAnyScene) {
    motor::Arbol a;
    crear_servicios(a);
    const auto& orden = RegistroServicios::orden();
    ASSERT_EQ(orden.front(), "Actualizador");
    ASSERT_EQ(a.raiz()->num_hijos(), orden.size());
    for (std::size_t i = 0; i < orden.size(); ++i) {
        SCOPED_TRACE(orden[i]);
        ASSERT_NE(a.global(orden[i]), nullptr);
        EXPECT_EQ(a.raiz()->hijo(i), a.global(orden[i]));
        EXPECT_EQ(a.global(orden[i])->nombre(), orden[i]);
    }
    EXPECT_NE(a.global_como<Bus>("Bus"), nullptr);
    EXPECT_EQ(Bus::uno(), a.global_como<Bus>("Bus"));

    registrar_escenas(a);
    ASSERT_TRUE(a.cambiar_escena("boot"));
    a.paso(0.016);
    // The scene goes after the services among the root's children.
    EXPECT_EQ(a.escena_actual()->nombre(), "boot");
    EXPECT_EQ(a.raiz()->hijo(orden.size()), a.escena_actual());
    a.paso(0.016);  // the start-up placeholder hands over to the world
    ASSERT_NE(a.escena_actual(), nullptr);
    EXPECT_EQ(a.escena_actual()->nombre(), "mundo");
}

TEST(Servicios, SystemLinesNameMapsLikeTheRestOfTheGame) {
    motor::Arbol a;
    crear_servicios(a);
    const Textos* t = a.global_como<Textos>("Textos");
    ASSERT_NE(t, nullptr);
    // In whatever language the settings give: the line as the table writes it with the map's name.
    auto linea = [t](const char* mapa) {
        return t->sistema(motor::Valor::de({{"key", "ev.boss_killed"}, {"n", "Ana"}, {"b", "X"}, {"map", mapa}}));
    };
    auto con_nombre = [t](const char* nombre) {
        return t->t("ev.boss_killed", motor::Valor::de({{"n", "Ana"}, {"b", "X"}, {"map", nombre}}));
    };
    EXPECT_EQ(linea("cripta_4"), con_nombre("Cripta de Ónix · sala del jefe"));
    EXPECT_EQ(linea("solo_7"), con_nombre("Torre del Desafío · piso 7"));
    // Equality alone would also hold if the table's line left the name out on both sides; this
    // makes sure it is really there.
    EXPECT_NE(linea("solo_7").find("Torre del Desafío · piso 7"), std::string::npos);
}

TEST(Servicios, PluggedClassReplacesTheShellUnknownNamesRefused) {
    struct Falso : motor::Nodo {
        // Its own name differs from the service's on purpose, to show that `crear` renames the
        // node it plugs in.
        Falso() : motor::Nodo("otro nombre") {}
    };
    RegistroServicios r;
    EXPECT_TRUE(r.registrar("Net", [] { return std::make_unique<Falso>(); }));
    EXPECT_FALSE(r.registrar("NoExiste", [] { return std::make_unique<Falso>(); }));
    EXPECT_FALSE(r.registrar("Cfg", nullptr));
    // Registration succeeds because there is a function to call; that it returns null shows only
    // in `crear`, which must then fall back to a shell, so no service is left without a node.
    EXPECT_TRUE(r.registrar("Ses", [] { return std::unique_ptr<motor::Nodo>(); }));  // gives nothing
    motor::Arbol a;
    r.crear(a);
    EXPECT_NE(a.global_como<Falso>("Net"), nullptr);
    EXPECT_EQ(a.global("Net")->nombre(), "Net");  // reached by its service name
    ASSERT_NE(a.global("Ses"), nullptr);           // a shell in its place
    EXPECT_EQ(a.global("NoExiste"), nullptr);
    // Creating again keeps what is there.
    motor::Nodo* net = a.global("Net");
    // The same pointer and an unchanged child count show that a second `crear` neither replaces
    // nor doubles a service.
    r.crear(a);
    EXPECT_EQ(a.global("Net"), net);
    EXPECT_EQ(a.raiz()->num_hijos(), RegistroServicios::orden().size());
}

TEST(Servicios, PhoneFrameCapUnlessSyncIsLifted) {
    // The arguments are process-wide, so they are kept here and put back at the end for the tests
    // that follow.
    const std::vector<std::string> antes = motor::Sistema::argv();
    for (bool sin_vsync : {false, true}) {
        SCOPED_TRACE(sin_vsync);
        // The phone switch goes after "--", where the game's own arguments are read. It makes a
        // desktop run count as a phone, so level 0 gives a cap of 30, or 0 when "--sinvsync" is
        // added.
        std::vector<const char*> args = {"velmora", "--", "--movil"};
        if (sin_vsync) args.push_back("--sinvsync");
        motor::Sistema::guardar_argumentos(static_cast<int>(args.size()), args.data());
        motor::Arbol a;
        crear_servicios(a);
        Quality* q = a.global_como<Quality>("Quality");
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(q->es_movil());
        q->elegir(0);
        EXPECT_EQ(q->tope_cuadros(), sin_vsync ? 0 : 30);
    }
    // These pointers borrow the text held in `antes`, which has to stay alive during the call.
    std::vector<const char*> viejos;
    for (const auto& s : antes) viejos.push_back(s.c_str());
    motor::Sistema::guardar_argumentos(static_cast<int>(viejos.size()), viejos.data());
}

namespace {
struct Corrida {
    // Stays at -1 when the program couldn't be launched or was ended by a signal, so neither case
    // can pass for an exit code of 0.
    int codigo = -1;
    std::string salida;
};
// Runs the built program as a child and waits for it to end, collecting all it prints.
Corrida correr_velmora(const std::string& args) {
    Corrida c;
    // The path is quoted against spaces while the arguments are left for the shell to split;
    // "2>&1" joins the error stream to the output, so warnings can be searched too.
    std::string orden = std::string("'") + VELMORA_EXE + "' " + args + " 2>&1";
    FILE* p = popen(orden.c_str(), "r");
    if (!p) return c;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) c.salida += buf;
    int st = pclose(p);
    // `pclose` gives a wait status, not the exit code, which has to be taken out of it and exists
    // only after a normal exit.
    c.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return c;
}
}  // namespace

TEST(Velmora, RunsOffscreenForAFewFramesAndExitsCleanly) {
    CarpetaTemporal casa;
    // The child inherits these variables, so it keeps its data in the temporary folder and not in
    // the user's home, and needs no screen.
    setenv("HOME", casa.ruta().c_str(), 1);
    setenv("XDG_DATA_HOME", (casa / "datos").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The offline test map at the low level: the start stays cheap on a busy machine.
    Corrida c = correr_velmora("--salir-tras=4 --sin-vsync -- --sin-actualizar --prueba --calidad=0");
    EXPECT_EQ(c.codigo, 0) << c.salida;
    EXPECT_NE(c.salida.find("[boot] "), std::string::npos) << c.salida;
    EXPECT_NE(c.salida.find("[mundo] "), std::string::npos) << c.salida;  // the world scene took over
    // In a build with the leak checker, a leak report would carry this name; the output is
    // searched for it as well as checking the exit code.
    EXPECT_EQ(c.salida.find("LeakSanitizer"), std::string::npos) << c.salida;
}

TEST(Velmora, FrameCountFromTheEnvironmentAndBadSwitchesOnlyWarn) {
    CarpetaTemporal casa;
    setenv("HOME", casa.ruta().c_str(), 1);
    setenv("XDG_DATA_HOME", (casa / "datos").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The switch below holds a word instead of a number, so it must be warned about and ignored,
    // leaving this 3 as the frame count.
    setenv("VELMORA_SALIR_TRAS", "3", 1);
    Corrida c =
        correr_velmora("--salir-tras=muchos --no-existe --medir-cuadros -- --sin-actualizar --prueba --calidad=0");
    // Removed before the checks, so a failed ASSERT can't leave it set for later runs of the
    // program.
    unsetenv("VELMORA_SALIR_TRAS");
    EXPECT_EQ(c.codigo, 0) << c.salida;
    EXPECT_NE(c.salida.find("número de cuadros no válido"), std::string::npos) << c.salida;
    EXPECT_NE(c.salida.find("opción desconocida"), std::string::npos) << c.salida;
    EXPECT_EQ(c.salida.find("opción desconocida: --medir-cuadros"), std::string::npos) << c.salida;
    // The frame gaps of the three frames, once, with the longest named.
    const std::size_t p = c.salida.find("[velmora] cuadros n=");
    ASSERT_NE(p, std::string::npos) << c.salida;
    // Searching again from one past the first match proves the summary is printed a single time.
    EXPECT_EQ(c.salida.find("[velmora] cuadros n=", p + 1), std::string::npos) << c.salida;
    int n = 0;
    double mediana = -1, mayor = -1;
    // `sscanf` returns how many values it converted; 3 means the count, the median and the longest
    // gap were all read.
    ASSERT_EQ(std::sscanf(c.salida.c_str() + p, "[velmora] cuadros n=%d mediana=%lfms mayor=%lfms", &n, &mediana, &mayor),
              3)
        << c.salida;
    // Gaps lie between frames, so three frames give two.
    EXPECT_EQ(n, 2) << c.salida;
    EXPECT_GT(mediana, 0.0);
    EXPECT_GE(mayor, mediana);
    // The longest gap, written with one decimal and followed by "@", must open the list of long
    // frames: a longest of 16.7 is looked for as "16.7@".
    EXPECT_NE(c.salida.find(motor::fmt("[velmora] cuadros largos %.1f@", mayor)), std::string::npos) << c.salida;
}
