// The world scene's switches table: what each argument stores, the order
// rules, malformed entries and the password kept out of the command line.
#include "world/mundo/interruptores.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using velmora::FuenteInterruptores;
using velmora::Interruptores;
using velmora::leer_interruptores;

namespace {

// Stands in for the scene's own reading of its arguments. The defaults describe a development
// build with no password, so a test names only what it changes.
Interruptores leer(std::vector<std::string> args, bool exportado = false, std::string clave = "") {
    FuenteInterruptores f;
    f.argumentos = std::move(args);
    f.exportado = exportado;
    f.clave = std::move(clave);
    return leer_interruptores(f);
}

// One row of the table: the arguments are parsed afresh and `revisar` checks the result, so no row
// sees the switches of another.
struct Caso {
    const char* nombre;
    std::vector<std::string> args;
    std::function<void(const Interruptores&)> revisar;
};

TEST(Interruptores, TablaDeCasos) {
    const std::vector<Caso> casos = {
        {"sin nada: offline por defecto", {}, [](const Interruptores& o) { EXPECT_FALSE(o.con_servidor); }},
        {"prueba y después servidor: online",
         {"--prueba", "--servidor=http://127.0.0.1:9/"},
         [](const Interruptores& o) {
             // `--prueba` and `--servidor=` both decide whether the scene is online, and the later
             // one wins. The next row gives the same two in reverse and ends offline.
             EXPECT_TRUE(o.con_servidor);
             EXPECT_EQ(o.servidor, "http://127.0.0.1:9/");
         }},
        {"servidor y después prueba: offline",
         {"--servidor=http://127.0.0.1:9/", "--prueba"},
         [](const Interruptores& o) { EXPECT_FALSE(o.con_servidor); }},
        {"el valor es todo lo que sigue al primer =",
         {"--tema=a=b"},
         [](const Interruptores& o) { EXPECT_EQ(o.tema, "a=b"); }},
        {"el último gana", {"--tema=snow", "--tema=desert"}, [](const Interruptores& o) { EXPECT_EQ(o.tema, "desert"); }},
        {"número que no lee cuenta 0", {"--foto=abc"}, [](const Interruptores& o) { EXPECT_EQ(o.foto_en, 0); }},
        {"foto", {"--foto=300"}, [](const Interruptores& o) { EXPECT_EQ(o.foto_en, 300); }},
        {"asedio", {"--asedio-ya", "--asedio-norte", "--rastro-asedio", "--foto-festejo"},
         [](const Interruptores& o) {
             EXPECT_TRUE(o.asedio_ya && o.asedio_norte && o.rastro_asedio);
             // Without a value the switch counts as 1. A number is taken as given but never below
             // 1, so 3 stays 3 and 0 becomes 1 in the rows below.
             EXPECT_EQ(o.foto_festejo, 1);
         }},
        {"foto del festejo tras la oleada n", {"--foto-festejo=3"},
         [](const Interruptores& o) { EXPECT_EQ(o.foto_festejo, 3); }},
        {"foto del festejo: al menos la primera", {"--foto-festejo=0"},
         [](const Interruptores& o) { EXPECT_EQ(o.foto_festejo, 1); }},
        {"pos con x", {"--pos=12x40"}, [](const Interruptores& o) { EXPECT_EQ(o.pos_inicial, glm::vec2(12, 40)); }},
        {"pos con coma", {"--pos=3.5,7"}, [](const Interruptores& o) { EXPECT_EQ(o.pos_inicial, glm::vec2(3.5f, 7)); }},
        {"pos sin dos números se ignora",
         {"--pos=12"},
         [](const Interruptores& o) { EXPECT_EQ(o.pos_inicial, glm::vec2(-1, -1)); }},
        {"camdist deja de ser la guardada",
         {"--camdist=20"},
         [](const Interruptores& o) {
             EXPECT_DOUBLE_EQ(o.cam_dist, 20.0);
             // The flag tells a distance given on the command line from the default one, even if
             // both numbers were equal.
             EXPECT_FALSE(o.cam_dist_por_defecto);
         }},
        {"montura con etapa",
         {"--montura=lobo:2"},
         [](const Interruptores& o) {
             // The text is split at the colon: the mount before it, the stage after it.
             EXPECT_EQ(o.montura, "lobo");
             EXPECT_EQ(o.montura_etapa, 2);
         }},
        {"fallos sin lag no cambia nada", {"--fallos=30"}, [](const Interruptores& o) { EXPECT_EQ(o.fallos, 0); }},
        {"fallos con lag",
         {"--lag=200", "--fallos=30"},
         [](const Interruptores& o) {
             // `--fallos=` counts only together with `--lag=`; in the row above, alone, it stays
             // 0.
             EXPECT_EQ(o.lag, 200);
             EXPECT_EQ(o.fallos, 30);
         }},
        {"apretar en el orden dado, las mal formadas afuera",
         {"--apretar=atacar@50,m:bolsa@10,sinarroba,@5"},
         [](const Interruptores& o) {
             // "sinarroba" has no frame and "@5" has no action, so both are dropped without
             // harming their neighbours. The rest keep the written order, frame 50 before frame
             // 10, and are not sorted. The colon in "m:bolsa" belongs to the action.
             ASSERT_EQ(o.apretar.size(), 2u);
             EXPECT_EQ(o.apretar[0].accion, "atacar");
             EXPECT_EQ(o.apretar[0].cuadro, 50);
             EXPECT_EQ(o.apretar[1].accion, "m:bolsa");
             EXPECT_EQ(o.apretar[1].cuadro, 10);
         }},
        {"tocar",
         {"--tocar=640x360@20,malo@3,10x20@30"},
         [](const Interruptores& o) {
             // "malo@3" has a frame but no point, so it is left out and the third entry moves up
             // to index 1.
             ASSERT_EQ(o.toques.size(), 2u);
             EXPECT_EQ(o.toques[0].pos, glm::vec2(640, 360));
             EXPECT_EQ(o.toques[1].cuadro, 30);
         }},
        {"mantener con duración y segundo punto",
         {"--mantener=100x200@10~30:300x400"},
         [](const Interruptores& o) {
             // One hold becomes three events. With "@10~30" the press falls on frame 10, the move
             // to the second point on frame 12, and the release on 10 + 30 = 40.
             ASSERT_EQ(o.mantener.size(), 3u);
             EXPECT_EQ(o.mantener[0].tipo, "apretar");
             EXPECT_EQ(o.mantener[0].cuadro, 10);
             EXPECT_EQ(o.mantener[0].pos, glm::vec2(100, 200));
             EXPECT_EQ(o.mantener[1].tipo, "mover");
             EXPECT_EQ(o.mantener[1].cuadro, 12);
             EXPECT_EQ(o.mantener[1].pos, glm::vec2(300, 400));
             EXPECT_EQ(o.mantener[2].tipo, "soltar");
             EXPECT_EQ(o.mantener[2].cuadro, 40);
         }},
        {"mantener sin arroba se ignora", {"--mantener=100x200"}, [](const Interruptores& o) {
             EXPECT_TRUE(o.mantener.empty());
         }},
        {"mantener por defecto 60 cuadros y el mismo punto",
         {"--mantener=5x6@1"},
         [](const Interruptores& o) {
             // Without a length the hold lasts 60 frames, so a press on frame 1 is released on 61.
             // Without a second point there are still three events, and the release stays at the
             // first point.
             ASSERT_EQ(o.mantener.size(), 3u);
             EXPECT_EQ(o.mantener[2].cuadro, 61);
             EXPECT_EQ(o.mantener[2].pos, glm::vec2(5, 6));
         }},
        {"poderes sin valor abre el panel, con valor es la muestra",
         {"--poderes", "--poderes=a,b"},
         [](const Interruptores& o) {
             // The bare form and the form with "=" are two separate switches, so using both fills
             // both fields and neither replaces the other.
             EXPECT_EQ(o.abrir_pantalla_al_entrar, "poderes");
             EXPECT_EQ(o.poderes_prueba, (std::vector<std::string>{"a", "b"}));
         }},
        {"panel del menú: el último gana, bolsa aparte",
         {"--bolsa", "--ficha", "--tabla", "--tienda"},
         [](const Interruptores& o) {
             // `--ficha` and `--tabla` write the same field, and the later one leaves "ranking".
             // `--bolsa` and `--tienda` have fields of their own, which is why the final
             // `--tienda` does not displace it.
             EXPECT_TRUE(o.abrir_bolsa_al_entrar);
             EXPECT_EQ(o.abrir_pantalla_al_entrar, "ranking");
             EXPECT_EQ(o.abrir_mercado_al_entrar, 0);
         }},
        {"el mercado de jugadores elige solo el primer arma",
         {"--mercado_vender", "--mercado_elegir"},
         [](const Interruptores& o) {
             EXPECT_EQ(o.abrir_pantalla_al_entrar, "mercado_vender");
             EXPECT_TRUE(o.mercado_elegir);
             EXPECT_TRUE(o.no_disponibles.empty());
         }},
        {"herramienta con miembros",
         {"--retratos-piezas=lista.json"},
         [](const Interruptores& o) {
             ASSERT_EQ(o.herramientas.size(), 1u);
             // The tool's name is not the switch's spelling: it uses an underscore. The folder is
             // a member that the switch adds by itself, since the argument names only the list.
             EXPECT_EQ(o.herramientas[0].nombre, "retratos_piezas");
             EXPECT_EQ(o.herramientas[0].miembros.texto("carpeta"), "retratos");
         }},
        {"herramientas por su nombre y en orden, los del visor aparte y en orden",
         {"--mirar-arma=espada:6", "--mirar=mob_zombi,persona_h:golpe1", "--mirar-pausa=0.5", "--mirar-huesos",
          "--listar-monstruos", "--mirar-cerca"},
         [](const Interruptores& o) {
             // Only `--mirar=` and `--listar-monstruos` add tools, in the order given. The other
             // `--mirar-` switches go to their own list, even one written before `--mirar=`.
             ASSERT_EQ(o.herramientas.size(), 2u);
             EXPECT_EQ(o.herramientas[0].nombre, "mirar_modelo");
             // The value is cut at the colon, not at the comma: both models stay in one text and
             // "golpe1" becomes the animation.
             EXPECT_EQ(o.herramientas[0].miembros.texto("modelo"), "mob_zombi,persona_h");
             EXPECT_EQ(o.herramientas[0].miembros.texto("anim"), "golpe1");
             EXPECT_EQ(o.herramientas[1].nombre, "listar_monstruos");
             ASSERT_EQ(o.mirar.size(), 4u);
             // A stored name keeps its "=" when the switch takes a value; a bare switch is stored
             // without it and with an empty value.
             EXPECT_EQ(o.mirar[0].nombre, "--mirar-arma=");
             EXPECT_EQ(o.mirar[0].valor, "espada:6");
             EXPECT_EQ(o.mirar[1].nombre, "--mirar-pausa=");
             EXPECT_EQ(o.mirar[2].nombre, "--mirar-huesos");
             EXPECT_EQ(o.mirar[3].nombre, "--mirar-cerca");
             EXPECT_EQ(o.mirar[3].valor, "");
         }},
        {"lo que no es un interruptor se ignora",
         {"--nada", "tema=x", "--temax"},
         [](const Interruptores& o) {
             // The theme keeps its default because names must match whole: "tema=x" lacks the
             // dashes, and "--temax" merely begins like a real switch.
             EXPECT_EQ(o.tema, "meadow");
             EXPECT_TRUE(o.no_disponibles.empty());
         }},
        // Every part a switch acts on is in this build now: the onboarding's switches are read and none is noted.
        {"los interruptores de la bienvenida se leen",
         {"--tutorial", "--tutorial-paso=4", "--bienvenida", "--salir-tras-historia", "--intro", "--prueba"},
         [](const Interruptores& o) {
             EXPECT_TRUE(o.no_disponibles.empty());
             EXPECT_TRUE(o.tutorial && o.bienvenida && o.salir_tras_historia && o.intro);
             EXPECT_EQ(o.tutorial_paso, 4);
         }},
    };
    for (const Caso& c : casos) {
        // Adds the row's name to a failure. An ASSERT inside `revisar` returns only from that
        // lambda, so the remaining rows still run.
        SCOPED_TRACE(c.nombre);
        c.revisar(leer(c.args));
    }
}

// An exported build only changes the starting value; `--prueba` still takes it offline.
TEST(Interruptores, UnaVersionExportadaEmpiezaConServidor) {
    EXPECT_TRUE(leer({}, true).con_servidor);
    EXPECT_FALSE(leer({"--prueba"}, true).con_servidor);
}

// The password reaches the result only when a user is named too, and `--clave=` is not accepted as
// a way to give it.
TEST(Interruptores, LaClaveSoloDelEntornoYSoloConUsuario) {
    EXPECT_EQ(leer({"--usuario=ana"}, false, "secreta").clave, "secreta");
    EXPECT_TRUE(leer({}, false, "secreta").clave.empty());
    // Nothing on the command line is a password.
    EXPECT_TRUE(leer({"--usuario=ana", "--clave=x"}, false, "").clave.empty());
}

TEST(Interruptores, LaClaveDelEntornoSeQuitaAlLeerla) {
    setenv("VELMORA_PRUEBA_CLAVE", "s3creta", 1);
    EXPECT_EQ(velmora::tomar_de_entorno("VELMORA_PRUEBA_CLAVE"), "s3creta");
    // Reading also removes the variable, so a second read gives an empty text.
    EXPECT_EQ(std::getenv("VELMORA_PRUEBA_CLAVE"), nullptr);
    EXPECT_EQ(velmora::tomar_de_entorno("VELMORA_PRUEBA_CLAVE"), "");
    // Read once per run: the same text afterwards.
    const std::string primera = velmora::clave_de_entorno();
    setenv("MUNDO_CLAVE", "otra", 1);
    // The first text is kept for the whole run, whatever it was, so the test compares with it and
    // assumes no particular value.
    EXPECT_EQ(velmora::clave_de_entorno(), primera);
    // The kept text means that nothing took the new value out of the environment, so the test
    // removes it itself.
    unsetenv("MUNDO_CLAVE");
}

TEST(Interruptores, CadaNombreUnaVez) {
    auto n = velmora::nombres_interruptores();
    // Sorting puts equal names side by side, the only place where `adjacent_find` looks for them.
    std::sort(n.begin(), n.end());
    EXPECT_EQ(std::adjacent_find(n.begin(), n.end()), n.end());
}

// The password given in the environment the process started with: once
// read, /proc/<pid>/environ no longer holds it. Run in a child started with
// the variable in its initial block (setenv would only put a copy elsewhere).
TEST(Interruptores, LaClaveNoQuedaEnElEntornoInicial) {
    const std::string clave = "clave-del-entorno-7f3a";
    // This file shows the block of memory the process started with, not the current list of
    // variables, so `unsetenv` alone would not change it. Its entries are separated by null bytes,
    // hence the binary read into one string.
    auto entorno_propio = [] {
        std::ifstream f("/proc/self/environ", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // The test starts its own program again, and this variable marks the second run. That run
    // reports through its exit code and leaves at once, so it never reaches the fork below.
    if (std::getenv("VELMORA_PRUEBA_HIJO")) {
        const bool estaba = entorno_propio().find(clave) != std::string::npos;
        const bool leida = velmora::tomar_de_entorno("VELMORA_PRUEBA_CLAVE") == clave;
        const bool queda = entorno_propio().find(clave) != std::string::npos;
        // `estaba` is needed as well: if the password had never been in the block, not finding it
        // afterwards would prove nothing.
        std::_Exit(estaba && leida && !queda ? 0 : 1);
    }
    // The filter keeps the child to this one test; without it the child would run the whole suite.
    std::string filtro = "--gtest_filter=Interruptores.LaClaveNoQuedaEnElEntornoInicial";
    // These strings must outlive the arrays below, which hold only pointers into them until
    // `execve` copies the contents.
    std::string var = "VELMORA_PRUEBA_CLAVE=" + clave, hijo = "VELMORA_PRUEBA_HIJO=1";
    // Matters only in a build with AddressSanitizer, where a leak report could otherwise change
    // the exit code that the parent reads.
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    char* args[] = {const_cast<char*>("test_world"), filtro.data(), nullptr};
    // This replaces the whole environment: the child sees these three variables and nothing
    // inherited. Both arrays end with a null pointer, as `execve` requires.
    char* env[] = {var.data(), hijo.data(), asan.data(), nullptr};
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execve("/proc/self/exe", args, env);
        // `execve` returns only when it fails. Leaving here with 2 keeps the forked copy from
        // going on with the parent's tests.
        std::_Exit(2);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    // The exit code has a meaning only if the child ended normally, so a child killed by a signal
    // must stop the test here.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "1: the password is still in the initial environment, 2: no child";
}

}  // namespace
