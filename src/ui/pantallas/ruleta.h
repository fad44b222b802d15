// Ruleta: the panel "Ruleta del día", a wheel of prizes spun once a day for
// free and once more for a video. The server decides every spin; the panel
// draws the wheel, turns it five to six times clockwise with an ease-out so
// that it stops on the sector the server chose (its middle under the
// pointer, give or take 0.3 of a sector), ticks as sectors pass, then glows
// and tells what was won. It holds no request code: the owner merges the
// server's wheel records in (poner), puts refusals on the notice line
// (fallo), and answers `pedido` ("girar", or "video" for an extra spin).
// From a tap on the spin button until the answer it reads "Girando…" and
// neither it nor the video offer act. The spin runs only while the panel is shown.
// Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Ruleta : public Pantalla {
public:
    static constexpr double DURACION = 4.2;
    static constexpr double BRILLO = 2.5;
    static constexpr double DESVIO = 0.3;  // of a sector, each way
    static const Color COLORES[9];

    Ruleta();

    // Merges a WheelState; a spin record (`giro`, else `dado`) with `i` starts a spin.
    void poner(const motor::Valor& d);
    // A refusal: the wait ends, the text goes to the notice line.
    void fallo(const std::string& t);
    // One frame of the spin and the glow (the tree calls it through procesar).
    void avanzar(double dt);

    // The sector a server index lands on: its non-negative remainder.
    static int sector_de(std::int64_t i, int n);
    // The end angle of a spin from `giro` to sector i of n, off by u sectors (−0.3 … 0.3).
    static double angulo_final(double giro, int i, int n, double u);
    // "2× Joya del caos, 1.000 zen, 1 gema" of a spin record.
    static std::string texto_resultado(const motor::Valor& giro);
    // The label of a sector: its zen, "×q" of its item, "1 gema", or nothing.
    static std::string etiqueta(const motor::Valor& sector);

    // ("girar" | "video" {premio: "ruleta"})
    motor::Senal<const std::string&, const motor::Valor&> pedido;
    // The offset of the next spin in sectors (tests give their own); by default uniform in ±0.3.
    std::function<double()> azar;

    // ---- read by the owner and tests
    motor::Valor sectores = motor::Valor::nueva_lista();
    int gratis = 0;
    motor::Valor lugares = motor::Valor::nuevo_dic();
    double giro() const { return _giro; }
    bool girando() const { return _girando; }
    bool pidiendo() const { return _pidiendo; }
    double brillo() const { return _brillo; }
    const motor::Valor& resultado() const { return _resultado; }

protected:
    void procesar(double delta) override;
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _girar_a(std::int64_t i, const motor::Valor& giro);
    void _rueda(glm::vec2 c, float radio);
    void _sector(glm::vec2 c, float radio, int k, int n, const motor::Valor& s);
    void _lado(const Rect& r);

    double _giro = 0, _desde_a = 0, _hasta_a = 0, _t = 0, _dur = DURACION, _brillo = 0;
    bool _girando = false;
    bool _pidiendo = false;
    motor::Valor _resultado;
};

}  // namespace velmora
