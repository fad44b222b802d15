// AsedioPanel: "El Asedio de Derivud", the siege captain's panel. Four tabs
// (Asedio: the rules, today's runs, the week's best and the entry button;
// Héroes; Defensas; Castillo) and a fifth face without tabs, the summary of
// a finished run. It holds no request code: the world scene feeds it the
// answers of api/asedio.php through poner() (merged key by key, each key
// replacing its old value whole) and posts what the panel asks through the
// signal `pedido(accion, datos)`: "info", "entrar", "video" and "comprar"
// with `que`, `lugar` and `tipo`. Prices, locks and levels are worked out
// from the record's `reglas` and `mejoras` by the siege's own readers
// (SiegeRules, SiegeUpgrades) only to be shown and to enable buttons; the
// server decides every purchase.
//
// While an "entrar" or "comprar" is out its buttons are greyed, so a quick
// second press never pays twice; poner(), fallo() and every opening end the
// wait. Portraits of the four hero kinds are loaded once through the
// interface's picture loader (ui_asedio/<kind>_<stage>.webp) and remembered,
// found or not; any other kind has none. The body is split in files: the
// frame, the Asedio tab and the summary (asedio_panel.cpp), the Heroes tab
// (asedio_panel_heroes.cpp), the Defences and Castle tabs
// (asedio_panel_defensas.cpp). Main thread only; made once and kept.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"
#include "world/asedio/registros.h"

namespace motor {
class Textura;
}

namespace velmora {

class AsedioPanel : public Pantalla {
public:
    enum Solapa { ASEDIO = 0, HEROES = 1, DEFENSAS = 2, CASTILLO = 3 };
    static constexpr const char* TITULO = "El Asedio de Derivud";
    static constexpr int NIVEL_TOPE_HEROE = 30;
    static constexpr int NIVEL_TOPE_DEFENSA = 10;
    static constexpr double CADA_REDIBUJO_S = 0.25;

    AsedioPanel();

    // Mode "capitan" or "dentro", on tab `cual`; ends a hero replacement and opens.
    void abrir_como(const std::string& m, int cual = ASEDIO);
    // The summary of a finished run (SiegeSummary), without tabs.
    void mostrar_resumen(const motor::Valor& r);
    // An answer of "info" or "comprar": every key replaces its old value.
    void poner(const motor::Valor& d);
    // A refused request: the wait ends and the text goes to the notice line.
    void fallo(const std::string& t);

    // A hero portrait (kind, stage 0..3), cached; null for a missing picture or another kind.
    static std::shared_ptr<motor::Textura> retrato(const std::string& k, int etapa);
    static std::string ruta_retrato(const std::string& k, int etapa);
    static bool es_heroe(std::string_view k);
    static void olvidar_retratos();

    // ("info" | "entrar" | "video" | "comprar", fields)
    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // ---- read and written by the owner and tests
    std::string modo = "capitan";
    motor::Valor datos = motor::Valor::nuevo_dic();
    motor::Valor resumen = motor::Valor::nuevo_dic();
    motor::Valor lugares_video = motor::Valor::nuevo_dic();
    bool esperando() const { return _esperando; }
    const std::string& sel() const { return _sel; }
    int cambiando() const { return _cambiar; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void procesar(double delta) override;

private:
    // the frame, the Asedio tab and the summary
    void _asedio(const Rect& r);
    void _hoy(const Rect& r);
    void _mejores(const Rect& r);
    void _entrada(const Rect& r);
    void _resumen(const Rect& r);
    void _enviar(const std::string& accion, motor::Valor datos);
    void _comprar(const std::string& que, int lugar, const std::string& tipo);
    // A button that sends: greyed while a request is out.
    std::string_view _envia(std::string_view accion) const { return _esperando ? std::string_view{} : accion; }
    void _titulo_grande(glm::vec2 pos, std::string_view t, float tam, const Color& c);
    // heroes
    void _heroes(const Rect& r);
    void _elegir(const Rect& r, int slot, bool abierto);
    void _ficha_heroe(const Rect& r, int slot, const EntradaMejora& h);
    void _rama(const Rect& r, float& y, int slot, const EntradaMejora& h, const ReglasHeroe& rg);
    void _retrato(const Rect& r, const std::string& k, int etapa, bool apagado = false);
    // defences and castle
    void _defensas(const Rect& r);
    void _plano(const Rect& r);
    void _detalle(const Rect& r);
    float _filas_tipos(const Rect& r, float y, bool torre, int i, const std::string& puesto);
    void _castillo(const Rect& r);
    void _mejora_castillo(const Rect& r, int cual);

    SiegeRules _reglas() const;
    SiegeUpgrades _mejoras() const;

    std::string _sel = "t0";
    int _cambiar = -1;
    double _t = 0;
    bool _esperando = false;
};

}  // namespace velmora
