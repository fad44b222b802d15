// ClanNuevo: the form in which a player founds a clan: a name (16
// characters), a tag of two to four capitals or digits (typed letters turn
// to upper case at once, the caret keeping its place) and one of eight
// colours, checked while typed against the founding requirements (resets
// and zen). The first failing check is shown and keeps the button grey; the
// server decides. A panel on the frame of Pantalla (620 × 560, no tabs).
//
// It sends nothing itself: the button emits fundar_pedido(name, tag,
// colour) with the trimmed texts; the world scene posts it and answers with
// decir, or hides the form. While a founding is out (esperando) the button
// stays grey and reads "…", so a double tap never founds twice. The chosen
// colour survives closing and reopening; the fields are emptied at each
// opening. Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace motor {
class CampoTexto;
}

namespace velmora {

class ClanNuevo : public Pantalla {
public:
    static constexpr std::array<const char*, 8> COLORES = {"#e0b84f", "#e0743a", "#e04a44", "#d05aa8",
                                                           "#9a7af0", "#4f96e8", "#3fbfae", "#72c84e"};
    static constexpr int MAX_NOMBRE = 16;
    static constexpr int MAX_ETIQUETA = 4;

    ClanNuevo();
    ~ClanNuevo() override;

    motor::Valor yo = motor::Valor::nuevo_dic();
    std::int64_t resets_pide = 1;
    std::int64_t zen_pide = 0;
    std::string color = COLORES[0];

    void abrir_form(const motor::Valor& me, std::int64_t resets, std::int64_t zen);
    // A founding is out: the button waits.
    void poner_esperando(bool si);
    bool esperando() const { return _esperando; }

    motor::Senal<const std::string&, const std::string&, const std::string&> fundar_pedido;

    // The first failing check of these values, empty when all pass.
    static std::string fallo(const std::string& nombre, const std::string& etiqueta, std::int64_t resets,
                             std::int64_t zen, std::int64_t resets_pide, std::int64_t zen_pide);
    // The check that is shown now.
    std::string fallo_actual() const;

    motor::CampoTexto& campo_nombre() { return *_nombre; }
    motor::CampoTexto& campo_etiqueta() { return *_etiqueta; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void al_cambiar_visibilidad() override;

private:
    motor::CampoTexto* _campo(const char* nombre, int max);
    void _mayusculas();
    void _poner_campo(motor::CampoTexto& c, const Rect& r);

    motor::CampoTexto* _nombre = nullptr;
    motor::CampoTexto* _etiqueta = nullptr;
    bool _esperando = false;
};

}  // namespace velmora
