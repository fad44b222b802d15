// PagosPlay: store purchases of gem packs on the store build. It joins the
// app's billing plugin, which talks to the store, with the game server, which
// verifies each store purchase and credits its gems: the client never
// decides that anything is paid, it hands the store's purchase token to the
// server and shows what the server answers.
//
// One instance (uno) for the life of the program. Active only on the store
// build (es_play) when the platform has the plugin ("VLMPagos", found through
// PluginPagos::buscar, or one given with poner_plugin); a plain build finds
// none, so iniciar does nothing there and comprar says "Google Play no está
// disponible" without calling any store.
// The world scene shows the signals to the player. Main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "motor/base/enchufe.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"

namespace velmora {

// The calls the client makes of the store's billing plugin. Its answers come
// back through the al_* functions of PagosPlay.
class PluginPagos : public motor::Enchufe<PluginPagos> {
public:
    static constexpr const char* NOMBRE = "VLMPagos";

    virtual ~PluginPagos() = default;

    virtual void iniciar() = 0;
    virtual void productos(const std::string& ids) = 0;  // ids joined by ","
    virtual void pendientes() = 0;
    virtual void comprar(const std::string& id, const std::string& cuenta) = 0;
};

class PagosPlay {
public:
    static constexpr int MAX_REINTENTOS = 5;  // credit posts after the first
    static constexpr double ESPERA_S = 3.0;   // times the attempt number plus one

    // True on the store build (the build carries the platform feature "play").
    static bool es_play();
    // The single store-purchase object.
    static PagosPlay& uno();

    // The platform's billing plugin, when it has one (none on this platform).
    void poner_plugin(std::unique_ptr<PluginPagos> p) { _disponible = std::move(p); }

    // On the store build with the plugin: connects it once; the plugin's
    // "ready" then asks the server which packs exist. Nothing otherwise.
    void iniciar();
    // Starts the purchase of a pack, or says why it cannot.
    void comprar(const std::string& id);

    // ---- what the plugin reports
    void al_listo();
    void al_productos(const std::string& json);
    void al_compra(const std::string& id, const std::string& token);
    // Lets the connected plugin go with what it told (its products, the
    // account, whether purchases are open): for a platform that takes its
    // plugin back, and for tests.
    void soltar();
    void al_fallo(const std::string& texto) { aviso.emitir(texto); }
    void al_cancelada() { aviso.emitir("Compra cancelada"); }

    // ---- signals
    motor::Senal<> productos_listos;
    motor::Senal<std::int64_t, std::int64_t> acreditado;  // gems of this purchase, new balance
    motor::Senal<const std::string&> aviso;

    // ---- state
    const std::map<std::string, motor::Valor>& productos() const { return _productos; }
    // The store's price text of a pack, or empty.
    std::string precio(const std::string& id) const;
    bool encendido() const { return _encendido; }
    bool conectado() const { return _plugin != nullptr; }
    PluginPagos* plugin() const { return _plugin; }

private:
    void _acreditar(const std::string& id, const std::string& token, int intento);
    std::map<std::string, motor::Valor> _productos;
    std::string _cuenta;
    bool _encendido = false;
    std::unique_ptr<PluginPagos> _disponible;  // given by the platform, not yet connected
    std::unique_ptr<PluginPagos> _propio;      // the given one once connected
    PluginPagos* _plugin = nullptr;            // connected
};

}  // namespace velmora
