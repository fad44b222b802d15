/*
 * Checks the pool of worker threads and the background file loads built on it. Tasks run on the
 * workers, while a load's result waits until atender, or a step of the running tree, calls back on
 * the main thread. Most timing is fixed by a gate that holds tasks and by explicit waits, so
 * states in between can be checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>

#include "apoyo/carpeta_temporal.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/cargas_fondo.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/recursos.h"

using motor::CargasFondo;
using motor::HilosTrabajo;

namespace {

// Holds the tasks that wait on it until abrir().
class Puerta {
public:
    // Many tasks can wait on the same shared future, and one that arrives after the opening passes
    // at once.
    void esperar() { _f.wait(); }
    // Call it once per gate: a second set_value on the same promise throws.
    void abrir() { _p.set_value(); }

private:
    std::promise<void> _p;
    // Initialised from _p, so it has to be declared after it.
    std::shared_future<void> _f = _p.get_future().share();
};

}  // namespace

TEST(HilosTrabajo, IdsFinishedAndWait) {
    HilosTrabajo pool(2);
    EXPECT_EQ(pool.hilos(), 2);
    Puerta puerta;
    std::atomic<int> hechas{0};
    std::vector<HilosTrabajo::IdTarea> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(pool.agregar([&] {
            puerta.esperar();
            ++hechas;
        }));
    EXPECT_EQ(std::set<HilosTrabajo::IdTarea>(ids.begin(), ids.end()).size(), ids.size());
    // Ids grow in the order the tasks were added.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (auto id : ids) EXPECT_FALSE(pool.terminada(id));
    // Pending counts running tasks too: two are held at the gate in the workers and four are still
    // queued.
    EXPECT_EQ(pool.pendientes(), 6u);
    EXPECT_TRUE(pool.terminada(9999));  // never given

    puerta.abrir();
    pool.esperar(ids.back());
    EXPECT_TRUE(pool.terminada(ids.back()));
    // With two workers, the last task can end while another is still running, so the full count is
    // only certain after this wait.
    pool.esperar_todas();
    EXPECT_EQ(hechas.load(), 6);
    for (auto id : ids) EXPECT_TRUE(pool.terminada(id));
    EXPECT_EQ(pool.pendientes(), 0u);
    pool.esperar(ids.front());  // already finished: returns at once
}

TEST(HilosTrabajo, ThrowingTaskIsLoggedAndCountsAsFinished) {
    HilosTrabajo pool(1);
    auto mala = pool.agregar([] { throw std::runtime_error("rota"); });
    std::atomic<bool> siguiente{false};
    auto buena = pool.agregar([&] { siguiente = true; });
    // Returns only if a task that threw is still marked as finished.
    pool.esperar(mala);
    pool.esperar(buena);
    EXPECT_TRUE(siguiente.load());  // the worker survived
}

TEST(HilosTrabajo, CapturedStateIsReleasedBeforeTheTaskCountsAsFinished) {
    HilosTrabajo pool(1);
    auto dato = std::make_shared<int>(5);
    std::weak_ptr<int> testigo = dato;
    // The pointer is moved into the task, which then holds the sole owner; a copy left in the test
    // would keep the int alive and hide a late release.
    auto id = pool.agregar([d = std::move(dato)] { (void)*d; });
    pool.esperar(id);
    EXPECT_TRUE(testigo.expired());
}

TEST(HilosTrabajo, DestroyingDropsQueuedTasksAndWaitsForRunningOnes) {
    std::atomic<int> hechas{0};
    Puerta puerta;
    std::promise<void> empezo;
    {
        // A single worker: while the first task holds it, the five others cannot start.
        HilosTrabajo pool(1);
        pool.agregar([&] {
            empezo.set_value();
            puerta.esperar();
            ++hechas;
        });
        // Steps of 100 make a queued task that ran by mistake easy to tell from the running one,
        // which adds 1.
        for (int i = 0; i < 5; ++i) pool.agregar([&] { hechas += 100; });
        // Without this wait the first task might still be queued when the pool is destroyed, and
        // it would be dropped like the rest.
        empezo.get_future().wait();
        // The gate must be opened from another thread, because this one is about to block in the
        // pool's destructor.
        std::thread abre([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            puerta.abrir();
        });
        abre.detach();
    }
    // Exactly 1: the running task was waited for, and none of the queued ones ran.
    EXPECT_EQ(hechas.load(), 1);
}

namespace {

// Member order matters: _cargas uses _hilos, so it is declared after it and destroyed before it.
// The folder comes first and outlives both.
class Cargas : public ::testing::Test {
protected:
    void SetUp() override {
        _tmp.escribir("iconos/espada.png", "ESPADA");
        _tmp.escribir("iconos/escudo.png", "ESCUDO");
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(_tmp.ruta()));
    }
    void TearDown() override { motor::Recursos::global().usar_raiz(""); }
    // Turns missing bytes into a visible marker, so a failed load differs from an empty file.
    static std::string texto(const CargasFondo::BytesCompartidos& b) {
        return b ? std::string(b->begin(), b->end()) : std::string("<nada>");
    }
    CarpetaTemporal _tmp{"velmora-cargas"};
    HilosTrabajo _hilos{2};
    CargasFondo _cargas{_hilos, motor::Recursos::global()};
};

struct Dueno : motor::ConVida {};

}  // namespace

TEST_F(Cargas, CallbacksRunOnTheMainThreadWithTheBytes) {
    const auto principal = std::this_thread::get_id();
    std::map<std::string, std::string> recibido;
    auto apuntar = [&](const char* nombre) {
        // nombre is copied because the returned callback runs after apuntar has ended; the other
        // captures refer to locals of the test, which are still alive then.
        return [&, nombre](CargasFondo::Id, CargasFondo::BytesCompartidos b) {
            EXPECT_EQ(std::this_thread::get_id(), principal);
            recibido[nombre] = texto(b);
        };
    };
    _cargas.pedir("iconos/espada.png", apuntar("espada"));
    _cargas.pedir("iconos/escudo.png", apuntar("escudo"));
    _cargas.pedir("iconos/no_existe.png", apuntar("falta"));
    EXPECT_EQ(_cargas.en_curso(), 3u);
    _cargas.esperar_todas();
    EXPECT_TRUE(recibido.empty());  // nothing is delivered behind the main thread's back
    // The failed load counts as a delivery as well: its callback runs with null bytes.
    EXPECT_EQ(_cargas.atender(), 3);
    EXPECT_EQ(recibido["espada"], "ESPADA");
    EXPECT_EQ(recibido["escudo"], "ESCUDO");
    EXPECT_EQ(recibido["falta"], "<nada>");
    EXPECT_EQ(_cargas.en_curso(), 0u);
    EXPECT_EQ(_cargas.atender(), 0);
}

TEST_F(Cargas, PollingCancellingAndOwnerGone) {
    // With no callback, the result is kept for polling until tomar takes it.
    auto sondeada = _cargas.pedir("iconos/espada.png");
    auto fallida = _cargas.pedir("iconos/no_existe.png");
    int llamadas = 0;
    auto cancelada = _cargas.pedir("iconos/escudo.png", [&](auto, auto) { ++llamadas; });
    _cargas.cancelar(cancelada);
    auto dueno = std::make_unique<Dueno>();
    _cargas.pedir("iconos/escudo.png", [&](auto, auto) { ++llamadas; }, dueno.get());
    // The owner dies before delivery, so its callback must not run, just as if the load had been
    // cancelled.
    dueno.reset();

    _cargas.esperar_todas();
    // Loads without a callback do not count as deliveries, and the other two were dropped.
    EXPECT_EQ(_cargas.atender(), 0);
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(_cargas.estado(sondeada), CargasFondo::Estado::LISTA);
    EXPECT_EQ(_cargas.estado(fallida), CargasFondo::Estado::FALLIDA);
    EXPECT_EQ(_cargas.estado(cancelada), CargasFondo::Estado::DESCONOCIDA);
    EXPECT_EQ(texto(_cargas.tomar(sondeada)), "ESPADA");
    EXPECT_EQ(_cargas.estado(sondeada), CargasFondo::Estado::DESCONOCIDA);  // taken: forgotten
    // Taking a failed load gives null, and afterwards nothing is left in progress.
    EXPECT_EQ(_cargas.tomar(fallida), nullptr);
    EXPECT_EQ(_cargas.en_curso(), 0u);
}

TEST_F(Cargas, TheRunningTreeDeliversOnceAFrame) {
    motor::Arbol arbol;
    std::string recibido;
    _cargas.pedir("iconos/espada.png", [&](auto, auto b) { recibido = texto(b); });
    _cargas.esperar_todas();
    EXPECT_EQ(recibido, "");
    // Nobody calls atender here: the step of the tree does the delivery.
    arbol.paso(1.0 / 60);
    EXPECT_EQ(recibido, "ESPADA");
    // After the last delivery the tree hook lets go; a new load hooks again.
    _cargas.pedir("iconos/escudo.png", [&](auto, auto b) { recibido = texto(b); });
    _cargas.esperar_todas();
    arbol.paso(1.0 / 60);
    arbol.paso(1.0 / 60);
    EXPECT_EQ(recibido, "ESCUDO");
}
