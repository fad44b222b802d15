// Confirmar: the game's one yes/no dialog, a panel on the frame of
// Pantalla. preguntar() replaces the question whole (also while one is
// shown) and opens it: a title, an introduction, bulleted lines and one or
// two buttons; the box grows with its text (230 + 0.42 per character,
// within 300 … 520 at scale 1) and the buttons stand on its bottom edge.
// An empty `no` caption makes a notice with the yes button alone.
//
// `respuesta`(si) goes out once per button press, after the dialog hid
// itself; closing it (close button, Escape) is no answer: only
// cerrar_pedido, and the owner hides it. The callers own the listeners of
// `respuesta` (the world scene connects one for each question).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/senal.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Confirmar : public Pantalla {
public:
    static constexpr Color ROJO{0.7f, 0.2f, 0.18f};     // risky steps (the default)
    static constexpr Color VERDE{0.2f, 0.55f, 0.28f};   // go ahead
    static constexpr Color DORADO{0.7f, 0.52f, 0.16f};  // offers

    Confirmar();

    void preguntar(std::string_view t, std::string_view intro, const std::vector<std::string>& renglones,
                   std::string_view si, std::string_view no = "Mejor no", const Color& col_si = ROJO);
    // The box height at scale 1 for a question of these texts.
    static float alto_para(std::string_view intro, const std::vector<std::string>& renglones);

    motor::Senal<bool> respuesta;

    const std::string& intro() const { return _intro; }
    const std::vector<std::string>& renglones() const { return _renglones; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    std::string _intro;
    std::vector<std::string> _renglones;
    std::string _si = "Sí";
    std::string _no = "Mejor no";
    Color _col_si = ROJO;
};

}  // namespace velmora
