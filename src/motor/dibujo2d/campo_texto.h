// Text fields over the interface: CampoTexto (one line: placeholder, masked
// mode for passwords, maximum length, Enter) and AreaTexto (several lines
// with word wrap). Each is a layer of its own (motor/capa.h), so it takes
// an order, an opacity and an offset like any layer, and draws itself in
// its rectangle (canvas pixels) with a box style for its normal and its
// focused look.
//
// One control at a time holds the focus: a press inside a visible control
// gives it the focus and places the caret (the press is consumed); a press
// elsewhere takes the focus away (and goes on). While focused, typed text
// and the editing keys are consumed: arrows (Shift extends the selection),
// Home, End, Backspace, Delete, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V (a masked
// field never copies). Other keys (Escape, Tab) go on. Mouse events made
// from touches are ignored: the touch itself is handled.
//
// TecladoPantalla is the on-screen keyboard: none on desktop, so its height
// is 0; a focused control asks for it with its keyboard type.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/edicion_texto.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/base/senal.h"

namespace motor {

enum class TipoTeclado : std::uint8_t { TEXTO, CONTRASENA, CORREO, NUMERO, MULTILINEA };

struct TecladoPantalla {
    // Height in window pixels of the keyboard now shown; 0 when hidden or on desktop.
    static float alto();
    static bool existe();  // whether this platform has one
    static void mostrar(TipoTeclado tipo);
    static void ocultar();
    static bool visible();
    static TipoTeclado tipo();
};

class ControlTexto : public Capa {
public:
    ~ControlTexto() override;

    // ---- text
    const std::string& texto() const { return _ed.texto(); }
    void poner_texto(std::string_view t);
    void poner_max_caracteres(std::size_t n) { _ed.poner_max_caracteres(n); redibujar(); }
    // Caret to a byte offset of the text (moved back to a character boundary),
    // no selection: a caller that rewrites the text keeps the caret where it was.
    void poner_cursor(std::size_t byte) { _ed.poner_cursor(byte); redibujar(); }
    const EdicionTexto& edicion() const { return _ed; }

    // ---- look
    const Rect& rect() const { return _rect; }
    void poner_rect(const Rect& r) { _rect = r; redibujar(); }
    void poner_fuente(std::shared_ptr<const Fuente> f, int tam);
    int tam_letra() const { return _tam; }
    void poner_marcador(std::string t) { _marcador = std::move(t); redibujar(); }
    const std::string& marcador() const { return _marcador; }
    EstiloCaja estilo;       // normal look
    EstiloCaja estilo_foco;  // focused look
    Color color_texto{0.94f, 0.95f, 0.97f, 1};
    Color color_marcador{0.68f, 0.71f, 0.78f, 1};
    Color color_seleccion{0.3f, 0.5f, 0.9f, 0.45f};
    Color color_cursor{1, 1, 1, 0.9f};
    float margen = 10;  // inner horizontal margin
    TipoTeclado teclado = TipoTeclado::TEXTO;

    // ---- focus
    bool tiene_foco() const;
    void enfocar();
    void soltar_foco();
    static ControlTexto* con_foco();
    static void quitar_foco();  // whatever control holds it
    // Keys typed into a field are the field's own. A control in the tree
    // that reacts to keys before the field does (phase 1, a layer above it)
    // or polls held keys (Entrada's actions) asks these first: escribiendo()
    // is true while a visible control holds the focus; toma_tecla(e) tells
    // whether that control takes this key or text event (everything but
    // Escape, Tab and Ctrl or Alt shortcuts it does not edit with), so a game
    // hotkey ("c", "4") is skipped while the player types.
    static bool escribiendo();
    static bool toma_tecla(const Evento& e);

    Senal<const std::string&> cambio;  // the text changed by editing
    Senal<bool> foco_cambio;

protected:
    ControlTexto(bool multilinea, int orden, std::string nombre);
    void al_dibujar(Lienzo& l) override;
    void entrada_capa(Evento& e) override;
    void procesar(double delta) override;
    void al_cambiar_visibilidad() override;

    // Subclass hooks: the text as shown, drawing the content, the caret from a point, Enter.
    virtual std::string _visible() const { return _ed.texto(); }
    virtual void _dibujar_contenido(Lienzo& l, const Rect& interior) = 0;
    virtual std::size_t _byte_en(glm::vec2 p) const = 0;
    virtual void _enter() {}
    virtual bool _tecla_propia(int /*codigo*/, bool /*shift*/) { return false; }
    // Whether a focused control keeps this key event (the rule of toma_tecla).
    static bool _tecla_tomada(const Evento& e);
    void _editado();
    const Fuente* _f() const;
    Rect _interior() const { return {_rect.x + margen, _rect.y, std::max(0.0f, _rect.ancho - 2 * margen), _rect.alto}; }

    EdicionTexto _ed;
    std::shared_ptr<const Fuente> _fuente;
    int _tam = 18;
    Rect _rect{0, 0, 200, 40};
    std::string _marcador;
    bool _arrastrando = false;
    bool _cursor_visible = true;
    double _parpadeo = 0;
};

class CampoTexto : public ControlTexto {
public:
    explicit CampoTexto(int orden = 20, std::string nombre = "CampoTexto");

    bool enmascarado() const { return _mascara; }
    void poner_enmascarado(bool m) { _mascara = m; redibujar(); }
    bool centrado = false;  // text centred in the field while it fits

    Senal<const std::string&> enviado;  // Enter

protected:
    std::string _visible() const override;
    void _dibujar_contenido(Lienzo& l, const Rect& interior) override;
    std::size_t _byte_en(glm::vec2 p) const override;
    void _enter() override { enviado.emitir(_ed.texto()); }

private:
    float _x_texto(const Rect& interior, float ancho_texto) const;
    // Shown text's byte offset for a byte of the real text (masking changes the bytes).
    std::size_t _a_visible(std::size_t byte) const;
    bool _mascara = false;
    mutable float _desplazamiento = 0;  // horizontal scroll keeping the caret in view
};

class AreaTexto : public ControlTexto {
public:
    explicit AreaTexto(int orden = 20, std::string nombre = "AreaTexto");
    float interlineado = 0;

protected:
    void _dibujar_contenido(Lienzo& l, const Rect& interior) override;
    std::size_t _byte_en(glm::vec2 p) const override;
    void _enter() override;
    bool _tecla_propia(int codigo, bool shift) override;
    void entrada_capa(Evento& e) override;

private:
    struct Linea {
        std::size_t inicio, fin;
    };
    std::vector<Linea> _lineas(float ancho) const;
    std::size_t _linea_de(const std::vector<Linea>& ls, std::size_t byte) const;
    float _x_de(const Linea& l, std::size_t byte) const;
    std::size_t _byte_de_x(const Linea& l, float x) const;
    mutable float _scroll = 0;  // vertical scroll in pixels
    std::size_t _ultimo_cursor = static_cast<std::size_t>(-1);  // caret at the last draw
};

}  // namespace motor
