// Ficha: the own character's sheet. Name, class, level, resets and the
// experience towards the next level; the four attributes with the points
// left to place; the combat numbers; the player-attack mode with the killer
// status and the price of clearing the name; the zen and the reset with what
// it still needs.
//
// It decides nothing: every button is a signal the world scene turns into a
// request; answers come back as a new record (refrescar) and a notice line
// (decir). The record is never changed here and every key is read with its
// default. The reset asks twice: the first press turns the button into
// "Sí, resetear ahora". Clearing the name waits for its answer: the button
// reads "…", greyed, until the next notice (decir) or opening.
//
// It draws its own copy of the panel frame on a layer of the panels' order
// (15), hidden at start, redrawn on demand. While shown every press is
// consumed (the sheet is modal); Escape asks to close. Sounds go through
// Pantalla's hook. Main thread only.
#pragma once
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"

namespace velmora {

class Ficha : public VentanaPropia {
public:
    using Rect = motor::Rect;
    static constexpr int ORDEN = 15;

    struct Atributo {
        const char* k;
        const char* nombre;
        const char* linea;
    };
    static const Atributo ATRIBUTOS[4];

    Ficha();

    // Shows a record: clears the notice and the reset question, plays "abrir".
    void mostrar(const motor::Valor& me);
    // A newer record; the notice and the question stay.
    void refrescar(const motor::Valor& me);
    void decir(std::string_view t);

    motor::Senal<const std::string&, int> subir_pedido;
    motor::Senal<> auto_pedido;
    motor::Senal<> reset_pedido;
    motor::Senal<bool> pk_modo_pedido;
    motor::Senal<> pk_limpiar_pedido;

    // ---- read by the owner and tests
    const motor::Valor& yo() const { return _yo; }
    const std::string& aviso() const { return _aviso; }
    bool confirma_reset() const { return _confirma_reset; }
    bool limpiando() const { return _limpiando; }
    const ListaHits& botones() const { return _botones; }
    float escala() const { return _e; }
    // What the reset still needs ("" nothing).
    static std::string falta_reset(const motor::Valor& me);
    static std::string nombre_clase(int clase);
    // The killer level of a record: `pk`, else `lv` of `pkx`, else 0.
    static int nivel_pk(const motor::Valor& me);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    // Modal: every press, release and drag stops here.
    void _al_apretar(glm::vec2 p) override { _pulsar(p); }
    bool _al_soltar(glm::vec2) override { return true; }
    bool _al_mover(glm::vec2, bool arrastre) override { return arrastre; }

private:
    void _cabeza(const Rect& c);
    void _atributos(const Rect& r);
    void _pelea(const Rect& r);
    void _pk(const Rect& r);
    void _pie(const Rect& c);
    void _boton(const Rect& r, std::string_view t, std::string_view accion, const motor::Color& c,
                motor::Valor dato = {}, float tam = 15.0f);
    void _texto(glm::vec2 p, std::string_view t, float tam, const motor::Color& c = Estilo::TEXTO,
                bool centrado = false, float ancho = -1.0f);
    void _derecha(glm::vec2 p, std::string_view t, float tam, const motor::Color& c);
    void _pulsar(glm::vec2 p);
    void _hacer(const HitEntry& h);

    motor::Valor _yo = motor::Valor::nuevo_dic();
    std::string _aviso;
    bool _confirma_reset = false;
    bool _limpiando = false;  // the name clear is out
    ListaHits _botones;
    motor::Lienzo* _l = nullptr;  // only while drawing
    motor::FuentePtr _fuente;
    float _e = 1.0f;
};

}  // namespace velmora
