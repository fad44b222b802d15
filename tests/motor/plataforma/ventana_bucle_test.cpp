// The window and the main loop under the offscreen video driver: clearing the
// frame to a colour and reading it back, draw order, screenshots to PNG,
// window close (between frames and during a long step), exit codes and frame
// limits.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/ventana_prueba.h"
#include "motor/animacion/modelo.h"
#include "motor/base/arbol.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/cierre.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/guardia_salida.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"

using namespace motor;

namespace {
OpcionesVentana pequena() { return prueba::ventana_oculta(); }

std::vector<std::uint8_t> leer_archivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(Ventana, OpensCoreContextOffscreenAndClearsToAColour) {
    Ventana v;
    ASSERT_TRUE(v.abrir(pequena()));
    EXPECT_EQ(Ventana::actual(), &v);
    EXPECT_EQ(v.ancho_px(), 64);
    EXPECT_EQ(v.alto_px(), 48);
    GLint mayor = 0, menor = 0, perfil = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &mayor);
    glGetIntegerv(GL_MINOR_VERSION, &menor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &perfil);
    EXPECT_GE(mayor * 10 + menor, 33);
    EXPECT_TRUE(perfil & GL_CONTEXT_CORE_PROFILE_BIT);

    glViewport(0, 0, 64, 48);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bottom-left quarter in green: rows of the image go from the top.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 32, 24);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    Imagen img = v.leer_pixeles();
    ASSERT_EQ(img.ancho, 64);
    ASSERT_EQ(img.alto, 48);
    const std::uint8_t* arriba = img.pixel(5, 5);
    EXPECT_EQ(arriba[0], 255);
    EXPECT_EQ(arriba[1], 0);
    EXPECT_EQ(arriba[3], 255);
    const std::uint8_t* abajo_izq = img.pixel(5, 40);
    EXPECT_EQ(abajo_izq[0], 0);
    EXPECT_EQ(abajo_izq[1], 255);
    v.cerrar();
    EXPECT_FALSE(v.abierta());
    EXPECT_EQ(Ventana::actual(), nullptr);
    EXPECT_TRUE(v.leer_pixeles().vacia());
}

// The window's framebuffer is colour only: the 3D scene has its own depth
// in its targets, and only flat layers are drawn straight into the window.
TEST(Ventana, HasNoDepthOrStencilBuffer) {
    Ventana v;
    ASSERT_TRUE(v.abrir(pequena()));
    GLint profundidad = -1, plantilla = -1, color = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &profundidad);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &plantilla);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &color);
    EXPECT_EQ(profundidad, GL_NONE);
    EXPECT_EQ(plantilla, GL_NONE);
    EXPECT_EQ(color, GL_FRAMEBUFFER_DEFAULT);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A driver whose swap never waits (the offscreen one) must not let frames
// pile up: each swap leaves at most two frames unfinished.
TEST(Ventana, FramesInFlightAreBoundedToTwo) {
    Ventana v;
    ASSERT_TRUE(v.abrir(pequena()));
    v.poner_vsync(false);
    for (int i = 0; i < 200; ++i) {
        glClearColor(static_cast<float>(i % 7) / 7.0f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        v.intercambiar();
        ASSERT_LE(v.cuadros_en_vuelo(), Ventana::CUADROS_EN_VUELO) << i;
    }
    EXPECT_GE(v.cuadros_en_vuelo(), 1);  // the frames are fenced at all
    v.cerrar();
    EXPECT_EQ(v.cuadros_en_vuelo(), 0);
}

// Bounded and also waited for: once a swap returns, the frame two before it
// has been drawn whole. Each frame copies a big picture a few times, so a
// frame that is not waited for is still being drawn then.
TEST(Ventana, TheFrameTwoBackIsFinishedOnceASwapReturns) {
    OpcionesVentana o = pequena();
    o.ancho = 512;
    o.alto = 512;
    Ventana v;
    ASSERT_TRUE(v.abrir(o));
    v.poner_vsync(false);
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_READ_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    std::vector<GLsync> propias;
    int sin_terminar = 0;
    for (int i = 0; i < 30; ++i) {
        for (int k = 0; k < 4; ++k)
            glBlitFramebuffer(0, 0, 2048, 2048, 0, 0, 512, 512, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        propias.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        v.intercambiar();
        if (i >= 2 && glClientWaitSync(propias[static_cast<std::size_t>(i - 2)], 0, 0) == GL_TIMEOUT_EXPIRED)
            ++sin_terminar;
    }
    EXPECT_EQ(sin_terminar, 0);
    for (GLsync f : propias) glDeleteSync(f);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    v.cerrar();
}

TEST(Bucle, DrawsBackgroundThenCallbacksInOrderAndSavesAScreenshot) {
    CarpetaTemporal tmp;
    Ventana v;
    ASSERT_TRUE(v.abrir(pequena()));
    Arbol a;
    Entrada en;
    Bucle b(a, &v, &en);
    b.poner_color_fondo(0.0f, 0.0f, 1.0f);
    std::vector<int> orden;
    auto dueno = std::make_unique<Nodo>("vista");
    // 2D over 3D whatever the order of adding; a callback bound to a gone owner is dropped.
    b.agregar_dibujo(ORDEN_2D + 1, [&](const InfoDibujo& i) {
        orden.push_back(2);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, i.ancho_px / 2, i.alto_px);
        glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    b.agregar_dibujo(ORDEN_3D, [&](const InfoDibujo&) { orden.push_back(3); });
    b.agregar_dibujo(ORDEN_2D, [&](const InfoDibujo&) { orden.push_back(99); }, dueno.get());
    dueno.reset();

    std::string ruta = tmp / "captura.png";
    std::vector<std::pair<std::string, bool>> hechas;
    b.captura_hecha.conectar(&b, [&](const std::string& r, bool ok) { hechas.emplace_back(r, ok); });
    b.pedir_captura(ruta);
    b.pedir_captura(tmp / "no/existe/otra.png");
    ASSERT_TRUE(b.cuadro());
    EXPECT_EQ(orden, (std::vector<int>{3, 2}));
    ASSERT_EQ(hechas.size(), 2u);
    EXPECT_TRUE(hechas[0].second);
    EXPECT_FALSE(hechas[1].second);  // a folder that does not exist: reported, not a crash

    auto png = decodificar_imagen(leer_archivo(ruta), "captura.png");
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->ancho, 64);
    ASSERT_EQ(png->alto, 48);
    const std::uint8_t* izq = png->pixel(2, 10);
    const std::uint8_t* der = png->pixel(60, 10);
    EXPECT_EQ(izq[0], 255);
    EXPECT_EQ(izq[1], 255);
    EXPECT_EQ(izq[2], 0);
    EXPECT_EQ(der[0], 0);
    EXPECT_EQ(der[2], 255);
}

TEST(Bucle, WindowCloseQuitsWithCodeZeroAfterListenersRan) {
    Ventana v;
    ASSERT_TRUE(v.abrir(pequena()));
    Arbol a;
    Entrada en;
    Bucle b(a, &v, &en);
    int avisos = 0;
    a.cierre_pedido.conectar(&a, [&] { ++avisos; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_EQ(b.correr(), 0);
    EXPECT_EQ(avisos, 1);
    EXPECT_LE(b.tiempos().cuadros, 1u);
}

// A close while one long step keeps the main thread (here the test's loop
// stands for the step's pieces): a look between pieces finds it, the quit
// guard's countdown starts there, and the loop still quits at its next frame.
// Another thread's look never reads the window.
TEST(Bucle, UnCierreDuranteUnPasoLargoSeVeEntreSusPiezas) {
    std::atomic<int> terminada{-1};
    GuardiaSalida g(30.0, [&](int c) { terminada = c; });
    g.escuchar();
    Ventana v;
    ASSERT_TRUE(v.abrir(pequena()));
    Arbol a;
    Entrada en;
    Bucle b(a, &v, &en);
    EXPECT_FALSE(mirar_cierre());
    std::thread cierra([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    cierra.join();
    bool otro_hilo = true;
    std::thread([&] { otro_hilo = mirar_cierre(); }).join();
    EXPECT_FALSE(otro_hilo);
    EXPECT_FALSE(GuardiaSalida::pedida());
    bool visto = false;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!visto && std::chrono::steady_clock::now() < fin) visto = mirar_cierre();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(GuardiaSalida::pedida());
    EXPECT_FALSE(b.cuadro());
    EXPECT_TRUE(a.saliendo());
    EXPECT_EQ(terminada.load(), -1);
}

// Loading a picture or a model not yet cached is a piece of a long step
// too: a close that came before it is seen there, each loader on its own.
TEST(Bucle, UnCierreSeVeAlCargarUnaImagenOUnModelo) {
    struct Caso {
        const char* nombre;
        std::function<void()> cargar;
    } casos[] = {
        {"imagen", [] { (void)Texturas::global().cargar("no/existe/cierre_imagen.png"); }},
        {"modelo", [] { (void)Modelo::cargar("no/existe/cierre_modelo.glb"); }},
    };
    for (const Caso& c : casos) {
        GuardiaSalida g(30.0, [](int) {});
        g.escuchar();
        Ventana v;
        ASSERT_TRUE(v.abrir(pequena()));
        Arbol a;
        Entrada en;
        Bucle b(a, &v, &en);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(MIRAR_CADA_MS + 10));
        EXPECT_FALSE(GuardiaSalida::pedida()) << c.nombre;
        c.cargar();
        EXPECT_TRUE(GuardiaSalida::pedida()) << c.nombre;
        SDL_FlushEvent(SDL_QUIT);
    }
}

TEST(Bucle, ExitCodeRestartAndFrameLimitWithoutWindow) {
    {
        Arbol a;
        Entrada en;
        Bucle b(a, nullptr, &en);
        b.poner_max_cuadros(5);
        b.poner_delta_fijo(0.25);
        EXPECT_EQ(b.correr(), 0);
        EXPECT_EQ(b.tiempos().cuadros, 5u);
        EXPECT_DOUBLE_EQ(a.tiempo(), 1.25);
    }
    {
        Arbol a;
        Entrada en;
        Bucle b(a, nullptr, &en);
        a.despues(0.0, [&] { a.salir(3); });
        EXPECT_EQ(b.correr(), 3);
    }
    {
        Arbol a;
        Entrada en;
        Bucle b(a, nullptr, &en);
        std::vector<std::string> linea;
        Sistema::poner_lanzador_reinicio([&](const std::vector<std::string>& l) {
            linea = l;
            return true;
        });
        a.despues(0.0, [&] { EXPECT_TRUE(Sistema::reiniciar({"--", "--mapa=7"})); });
        EXPECT_EQ(b.correr(), 0);  // the loop ends first; the restart runs after the tree is gone
        EXPECT_TRUE(Sistema::reinicio_pendiente());
        EXPECT_TRUE(Sistema::ejecutar_reinicio_pendiente());
        ASSERT_EQ(linea.size(), 3u);
        EXPECT_EQ(linea[2], "--mapa=7");
        Sistema::poner_lanzador_reinicio(nullptr);
    }
}

TEST(Bucle, ClockDeltaIsCappedAndFrameCapWaits) {
    Arbol a;
    Entrada en;
    Bucle b(a, nullptr, &en);
    b.poner_limite_fps(50);  // 20 ms a frame at least
    b.poner_delta_max(0.1);
    auto inicio = SDL_GetTicks64();
    for (int i = 0; i < 4; ++i) b.cuadro();
    EXPECT_GE(SDL_GetTicks64() - inicio, 60u);  // three full waits at least
    EXPECT_LE(b.tiempos().delta, 0.1);
    EXPECT_GT(b.tiempos().delta, 0.0);
}

TEST(Bucle, InjectedInputReachesTheTreeInTheNextFrame) {
    Arbol a;
    Entrada en;
    Bucle b(a, nullptr, &en);
    en.registrar_accion("abrir", {tecla::I});
    struct Ve : Nodo {
        int teclas = 0;
        Ve() : Nodo("ve") { poner_entrada(true); }
        void entrada(Evento& e) override {
            if (e.tipo == TipoEvento::TECLA && e.sintetico) ++teclas;
        }
    };
    auto* ve = static_cast<Ve*>(a.raiz()->agregar(std::make_unique<Ve>()));
    Evento e;
    e.tipo = TipoEvento::TECLA;
    e.codigo = tecla::I;
    e.pulsado = true;
    en.inyectar(e);
    EXPECT_EQ(ve->teclas, 0);
    b.cuadro();
    EXPECT_EQ(ve->teclas, 1);
    EXPECT_TRUE(en.accion_recien_pulsada("abrir"));
    b.cuadro();
    EXPECT_TRUE(en.accion_pulsada("abrir"));
    EXPECT_FALSE(en.accion_recien_pulsada("abrir"));
}

TEST(Ventana, ResizeIsToldAndDrawsAtTheNewSize) {
    Ventana v;
    ASSERT_TRUE(v.abrir(pequena()));
    std::vector<std::pair<int, int>> tamanos;
    v.tamano_cambio.conectar(&v, [&](int w, int h) { tamanos.emplace_back(w, h); });
    v.poner_tamano(80, 30);
    v.poner_tamano(80, 30);  // no change: no notice
    v.poner_tamano(0, -4);   // refused
    ASSERT_EQ(tamanos.size(), 1u);
    EXPECT_EQ(tamanos[0], std::make_pair(80, 30));
    Arbol a;
    Entrada en;
    Bucle b(a, &v, &en);
    InfoDibujo visto;
    b.agregar_dibujo(ORDEN_2D, [&](const InfoDibujo& i) { visto = i; });
    b.cuadro();
    EXPECT_EQ(visto.ancho_px, 80);
    EXPECT_EQ(visto.alto_px, 30);
}

TEST(Arbol, NodesHearTheirLeaveWhenTheTreeIsDestroyed) {
    std::vector<std::string> salidas;
    {
        Arbol a;
        struct Sale : Nodo {
            std::vector<std::string>* s;
            Sale(std::string n, std::vector<std::string>* v) : Nodo(std::move(n)), s(v) {}
            void al_salir_arbol() override {
                // Still whole: its parent and the tree can be reached.
                s->push_back(nombre() + (arbol() && padre() ? " entero" : " roto"));
            }
        };
        auto* p = a.raiz()->agregar(std::make_unique<Sale>("p", &salidas));
        p->agregar(std::make_unique<Sale>("h", &salidas));
    }
    EXPECT_EQ(salidas, (std::vector<std::string>{"h entero", "p entero"}));
}
