// PlataformaPrueba: our own stand-ins for the phone app's plugins, for a
// developer run (--plataforma=tienda or --plataforma=web) and for tests. No
// normal start makes one: a plain build finds no plugin and behaves as a
// build without them. Each stand-in answers as the game expects the real
// plugin to, never from inside the call that asked: its answers wait in a
// queue that atender() lets go, on the main thread, one at a time (the game
// calls it every frame). What each answers is chosen by its public members.
//
// instalar() puts the stand-ins where the game finds the plugins, and the
// build facts of that kind of build: the store build gets the phone app's
// five plugins (adverts, billing, store update, Google sign-in, push
// notices), the web build the page's functions; both are exported builds.
// The destructor takes them back. One at a time. The page's functions answer
// at once, as page script does.
//
// elegir() sets the outcomes from a developer's text (the switch
// --resultados=), a comma list of "what:how[:number]":
//   carga:lista | carga:falla[:<code>] | carga:nunca   an advert's loading (failing with code 3 unless given)
//   video:premio | video:cerrado | video:falla          showing it
//   unidad:si | unidad:no                               the test-unit switch offered
//   compra:pagada | compra:pendiente[:<s>] | compra:cancelada | compra:falla
//                 (pending: paid later, reported when the store comes back
//                 after <s> seconds, or never without the number)
//   revision:al_dia | revision:nueva:<code> | revision:falla | revision:nunca
//   actualizar:cancelada | actualizar:falla | actualizar:nunca
//   google:cuenta | google:cancelada | google:falla
//   permiso:ya | permiso:si | permiso:no                notice permission held, or the prompt's answer
//   pagina:con_soporte | pagina:sin_soporte             the browser takes notices or not
//   suscripcion:ok:<token> | suscripcion:sin_permiso | suscripcion:nunca | suscripcion:<other failure>
//   compartir:ok | compartir:<failure>                  the page's share function
// An entry not understood changes nothing and is handed back.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plugin_actualizar.h"
#include "core/plugin_avisos.h"
#include "core/plugin_google.h"
#include "ui/pantallas/pagos_play.h"
#include "ui/pantallas/plugin_anuncios.h"

namespace velmora {

// The queue of a stand-in's answers.
class ColaPrueba {
public:
    void poner(std::function<void()> f) { _cola.push_back(std::move(f)); }
    // Runs what is queued, also what those answers queue; false when nothing was.
    bool atender();
    bool vacia() const { return _cola.empty(); }

private:
    std::vector<std::function<void()>> _cola;
};

// The rewarded-advert plugin.
class AnunciosPrueba : public PluginAnuncios {
public:
    enum class Carga { CARGA, FALLA, NADA };            // what cargar() ends in
    enum class Vista { PREMIO, CERRADO_ANTES, FALLA };  // what showing an advert ends in

    explicit AnunciosPrueba(ColaPrueba& cola) : _cola(cola) {}

    Carga carga = Carga::CARGA;
    int codigo = 3;  // the ad network's load error code of Carga::FALLA
    Vista vista = Vista::PREMIO;
    bool con_unidad = true;  // offers the unit switch

    void iniciar(const std::string& unidad) override;
    bool listo() const override { return _listo; }
    void cargar() override;
    void mostrar(const std::string& boleto, const std::string& personaje) override;
    bool cambia_unidad() const override { return con_unidad; }
    void unidad(const std::string& u) override;

    // ---- what was asked of it, in order: "iniciar <unit>", "cargar", "mostrar <ticket> <character>", "unidad <unit>"
    std::vector<std::string> llamadas;

private:
    ColaPrueba& _cola;
    bool _listo = false;
    bool _cargando = false;
};

// The store's billing plugin. Its answers go to PagosPlay::uno() as the
// real plugin's signals do.
class PagosPrueba : public PluginPagos {
public:
    enum class Compra { PAGADA, PENDIENTE, CANCELADA, FALLA };  // what a purchase flow ends in

    explicit PagosPrueba(ColaPrueba& cola) : _cola(cola) {}

    Compra compra = Compra::PAGADA;
    // The store's products as the plugin lists them (JSON text).
    std::string lista = R"([{"id":"g100","precio":"$ 1.000"},{"id":"g550","precio":"$ 4.500"}])";
    std::string texto_fallo = "La tienda no pudo cobrar";

    void iniciar() override;
    void productos(const std::string& ids) override;
    void pendientes() override;
    void comprar(const std::string& id, const std::string& cuenta) override;
    // The plugin is connected to the store again (the app came back): `listo` once more.
    void reconectar();
    // The game's clock moved on `s` seconds: a pending purchase's store may come back.
    void pasar(double s);

    // Seconds after a pending purchase until the store comes back by itself (negative: never).
    double vuelve_tras = -1;

    // ---- "iniciar", "productos <ids>", "pendientes", "comprar <id> <account>", in order
    std::vector<std::string> llamadas;
    // Paid and not yet reported (a pending purchase, or one of an earlier run): (id, token).
    std::vector<std::pair<std::string, std::string>> sin_acreditar;

private:
    ColaPrueba& _cola;
    int _tokens = 0;
    double _vuelve_en = -1;
};

// The store's update service.
class ActualizarPrueba : public PluginActualizar {
public:
    enum class Revision { AL_DIA, NUEVA, FALLA, NADA };  // what a check of the store ends in
    enum class Final { CANCELADA, FALLA, NADA };         // what a started update ends in

    explicit ActualizarPrueba(ColaPrueba& cola) : _cola(cola) {}

    Revision revision = Revision::AL_DIA;
    int codigo = 0;  // the store's version code of Revision::NUEVA
    Final final = Final::CANCELADA;

    void revisar() override;
    void actualizar() override;

    std::vector<std::string> llamadas;  // "revisar", "actualizar"

private:
    ColaPrueba& _cola;
};

// The Google sign-in.
class GooglePrueba : public PluginGoogle {
public:
    enum class Final { CUENTA, CANCELADA, FALLA };  // what choosing an account ends in

    explicit GooglePrueba(ColaPrueba& cola) : _cola(cola) {}

    Final final = Final::CUENTA;
    std::string id_token = "id-prueba";

    void entrar(const std::string& cliente) override;

    std::vector<std::string> llamadas;  // "entrar <client id>"

private:
    ColaPrueba& _cola;
};

// The push-notice plugin (and the phone's share menu).
class AvisosPrueba : public PluginAvisos {
public:
    explicit AvisosPrueba(ColaPrueba& cola) : _cola(cola) {}

    bool con_permiso = false;  // the permission is granted already
    bool da_permiso = true;    // the answer to the prompt

    void limpiar() override { llamadas.emplace_back("limpiar"); }
    bool permitido() const override { return con_permiso; }
    void pedir_permiso() override;
    void configurar(const std::string& url, const std::string& token) override;
    void apagar() override { llamadas.emplace_back("apagar"); }
    void compartir(const std::string& texto) override { llamadas.push_back("compartir " + texto); }

    // "limpiar", "pedir_permiso", "configurar <url> <token>", "apagar", "compartir <text>"
    std::vector<std::string> llamadas;

private:
    ColaPrueba& _cola;
};

// The web page's functions.
class PaginaPrueba : public PaginaWeb {
public:
    std::string estado = "granted";      // vlmAvisosEstado; "sin_soporte": the browser takes no notices
    std::string resultado = "ok:web-1";  // what __vlmAvisosRes becomes
    int lecturas_vacias = 2;             // reads that find it empty first (a page that never answers: a big number)
    std::string al_compartir = "ok";     // vlmCompartir's answer

    std::string avisos_estado() override { return estado; }
    void avisos(const std::string& url, const std::string& token, std::int64_t personaje,
                const std::string& clave) override;
    std::string avisos_resultado() override;
    std::string compartir(const std::string& texto) override;

    // "avisos <url> <token> <character> <key>", "compartir <text>"
    std::vector<std::string> llamadas;
    int lecturas = 0;

private:
    bool _suscribiendo = false;
};

class PlataformaPrueba {
public:
    enum class Tipo { TIENDA, WEB };
    // "tienda" or "web"; false for anything else.
    static bool tipo_de(const std::string& nombre, Tipo& tipo);

    explicit PlataformaPrueba(Tipo tipo);
    ~PlataformaPrueba();
    PlataformaPrueba(const PlataformaPrueba&) = delete;
    PlataformaPrueba& operator=(const PlataformaPrueba&) = delete;

    // Puts the stand-ins and the build facts in place.
    void instalar();
    // The outcomes of a developer's text (see above); the entries not understood.
    std::vector<std::string> elegir(std::string_view texto);
    // Lets the queued answers go, `s` seconds of the game's clock after the last call.
    bool atender(double s = 0) {
        pagos.pasar(s);
        return cola.atender();
    }

    Tipo tipo;
    ColaPrueba cola;
    AnunciosPrueba anuncios{cola};
    PagosPrueba pagos{cola};
    ActualizarPrueba actualizar{cola};
    GooglePrueba google{cola};
    AvisosPrueba avisos{cola};
    PaginaPrueba pagina;

private:
    bool _instalada = false;
};

}  // namespace velmora
