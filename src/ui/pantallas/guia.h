// Guia: the in-game guide. A column of twenty section buttons on the left
// and, on the right, the chosen section as a run of blocks scrolled one
// block at a time: headings ("h"), paragraphs ("p"), bullets ("i"),
// highlighted bullets ("d"), one wide picture ("img") and rows of square
// pictures with captions ("imgs"). The blocks come from the section
// builders (SeccionesGuia) with the server's guide catalogue and the player
// record given at opening; the pictures from ImagenesGuia.
//
// Drawing goes from the first block shown down to the first that does not
// fit; the first is always drawn, even when taller than the box. "▼" is
// offered while a block lies below the box; the wheel goes on until the
// last block stands at the top, never beyond.
//
// On the panel frame (Pantalla): 960 × 680, no tabs; `solapa` is the
// section, `_desde` the first block shown. It sends no request of the game.
// Main thread only.
#pragma once
#include <string>
#include <string_view>

#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/guia_imagenes.h"

namespace velmora {

class Guia : public Pantalla {
public:
    struct Seccion {
        std::string_view clave, titulo;
    };
    static constexpr int SECCIONES_N = 20;
    static const Seccion SECCIONES[SECCIONES_N];

    Guia();

    // Keeps the player record, chooses section 0 (or --solapa=, read at every
    // opening; a number outside the sections chooses 0), opens and builds it.
    void abrir_guia(const motor::Valor& me);
    // The section chosen from outside (the switch's number).
    void elegir(int seccion);

    const motor::Valor& bloques() const { return _bloques; }
    // Shows these blocks from the first (a section made elsewhere; tests).
    void mostrar_bloques(const motor::Valor& b);
    const motor::Valor& yo() const { return _yo; }
    ImagenesGuia& imagenes() { return _imagenes; }
    // The last block drawn by the last redraw (-1: none).
    int ultimo_dibujado() const { return _ultimo; }
    bool mas_abajo() const { return _mas_abajo; }

    // The guide catalogue (empty without one); by default Elenco's.
    std::function<motor::Valor()> catalogo;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void entrada_capa(motor::Evento& e) override;
    void procesar(double delta) override;

private:
    void _armar();
    float _alto(const motor::Valor& b, float ancho);
    void _dibujar(const motor::Valor& b, float x, float y, float ancho);
    void _fila_imagenes(const motor::Valor& celdas, float x, float y, float ancho);
    glm::vec2 _medida_imagen(const motor::Valor& ref, float ancho);

    motor::Valor _yo = motor::Valor::nuevo_dic();
    motor::Valor _bloques = motor::Valor::nueva_lista();
    ImagenesGuia _imagenes;
    int _ultimo = -1;
    bool _mas_abajo = false;
};

}  // namespace velmora
