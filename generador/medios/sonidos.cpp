// The game's short sounds, synthesised: sonidos/<name>.wav for every sound
// the game asks for by name (the preload list and the other names of Audio),
// and the town fountain's murmur sonidos/fuente.ogg, a seamless loop.
#include "generador/medios/sonidos.h"

#include <cmath>
#include <functional>
#include <map>

#include "core/audio.h"
#include "generador/familia.h"
#include "generador/medios/vorbis.h"
#include "motor/base/log.h"

namespace gen::medios {

namespace {

constexpr int FS = 44100;
using Receta = std::function<Pcm(Dado&)>;

// Converts a MIDI note number to hertz in equal temperament: 69 gives 440, 81 gives 880 and 60
// gives about 261.6. Fractions work too, since each semitone is just a factor of 2^(1/12).
double nota_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// `fuerza` scales the contact noise alone, not the thump or the low rumble. As sonido() levels the
// finished buffer to a fixed peak, a larger value makes the blow sharper rather than louder.
Pcm golpe(Dado& d, double fuerza) {
    Pcm p = Pcm::de_duracion(0.32, FS);
    // The body: a falling sine thump; the contact: a short band of noise.
    sumar(p, Nota{.dur = 0.22, .f0 = 170, .f1 = 55, .amp = 0.9, .ataque = 0.002, .caida = 0.06});
    // Designated initialisers must follow the declaration order of Ruido, and a field left out
    // keeps the struct's default, here a start at 0 s.
    sumar(p, Ruido{.dur = 0.09, .amp = 0.7 * fuerza, .ataque = 0.001, .caida = 0.025,
                   .filtro = Biquad::Tipo::PASA_BANDA, .corte0 = 2400, .corte1 = 700, .q = 0.9}, d);
    sumar(p, Ruido{.dur = 0.3, .amp = 0.25, .caida = 0.08, .color = ColorRuido::MARRON, .corte0 = 500}, d);
    return p;
}

Pcm golpe_critico(Dado& d) {
    Pcm p = golpe(d, 1.3);
    Pcm largo = Pcm::de_duracion(0.6, FS);
    // The blow is copied into a longer buffer to make room for the ring. The loop is bounded by
    // the short buffer, so `largo` has to stay at least as long as the one golpe() makes (0.6 s
    // against 0.32 s) and have as many channels.
    for (std::size_t i = 0; i < p.m.size(); ++i) largo.m[i] = p.m[i];
    // A metallic ring over the blow: an inharmonic FM pair.
    sumar(largo, Nota{.inicio = 0.01, .dur = 0.55, .f0 = 780, .amp = 0.35, .caida = 0.16, .fm_razon = 1.41,
                      .fm_indice = 3.0, .fm_caida = 0.12});
    // 1240 Hz is about 1.59 times the 780 Hz of the first ring. Being no whole multiple, it is
    // heard as struck metal and not as a harmonic of one note.
    sumar(largo, Nota{.inicio = 0.01, .dur = 0.45, .f0 = 1240, .amp = 0.18, .caida = 0.1});
    return largo;
}

Pcm recibir(Dado& d) {
    Pcm p = Pcm::de_duracion(0.38, FS);
    sumar(p, Nota{.dur = 0.3, .f0 = 120, .f1 = 45, .amp = 0.9, .ataque = 0.003, .caida = 0.08,
                  .forma = Forma::TRIANGULO});
    sumar(p, Ruido{.dur = 0.2, .amp = 0.6, .ataque = 0.002, .caida = 0.05, .color = ColorRuido::ROSA,
                   .corte0 = 1400, .corte1 = 300}, d);
    sumar(p, Nota{.inicio = 0.02, .dur = 0.25, .f0 = 240, .f1 = 150, .amp = 0.25, .caida = 0.08,
                  .forma = Forma::SIERRA, .corte = 900});
    return p;
}

Pcm magia(Dado& d) {
    Pcm p = Pcm::de_duracion(0.9, FS);
    // A rising C major arpeggio as MIDI notes (C5, E5, G5, C6, E6). The last starts at 4 * 0.06 =
    // 0.24 s and ends at 0.84 s, inside the 0.9 s buffer.
    const double escala[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        sumar(p, Nota{.inicio = i * 0.06, .dur = 0.6, .f0 = nota_hz(escala[i]), .amp = 0.3, .ataque = 0.01,
                      .caida = 0.18, .fm_razon = 2.0, .fm_indice = 1.5, .fm_caida = 0.15, .vibrato_hz = 6,
                      .vibrato = 0.004});
    sumar(p, Ruido{.dur = 0.8, .amp = 0.12, .ataque = 0.1, .caida = 0.25, .filtro = Biquad::Tipo::PASA_ALTOS,
                   .corte0 = 5000}, d);
    return p;
}

// The crackles start between 0.05 and 0.75 s and last 12 ms, so the latest ends before the 0.9 s
// buffer does. Every layer of noise shares `d` with the random times and levels, so adding or
// moving one can change the crackles that follow it.
Pcm fuego(Dado& d) {
    Pcm p = Pcm::de_duracion(0.9, FS);
    // The whoosh: noise through a band that opens and closes.
    sumar(p, Ruido{.dur = 0.85, .amp = 0.8, .ataque = 0.12, .caida = 0.3, .color = ColorRuido::ROSA,
                   .filtro = Biquad::Tipo::PASA_BANDA, .corte0 = 300, .corte1 = 1800, .q = 0.8}, d);
    // Crackles: tiny bright bursts at random moments.
    for (int i = 0; i < 14; ++i)
        sumar(p, Ruido{.inicio = d.entre(0.05, 0.75), .dur = 0.012, .amp = d.entre(0.2, 0.5), .ataque = 0.0005,
                       .caida = 0.003, .filtro = Biquad::Tipo::PASA_ALTOS, .corte0 = 3000}, d);
    sumar(p, Nota{.dur = 0.5, .f0 = 90, .f1 = 60, .amp = 0.3, .ataque = 0.05, .caida = 0.2});
    return p;
}

Pcm hielo(Dado& d) {
    Pcm p = Pcm::de_duracion(0.9, FS);
    // The order goes up and down on purpose of effect: 91, 96, 94, 99, 98 sounds as scattered
    // tinkles, where a sorted list would be an arpeggio like that of magia().
    const double notas[] = {91, 96, 94, 99, 98};
    for (int i = 0; i < 5; ++i)
        sumar(p, Nota{.inicio = i * 0.045, .dur = 0.5, .f0 = nota_hz(notas[i]), .amp = 0.22, .ataque = 0.002,
                      .caida = 0.09, .fm_razon = 3.5, .fm_indice = 2.0, .fm_caida = 0.05});
    sumar(p, Ruido{.dur = 0.7, .amp = 0.35, .ataque = 0.02, .caida = 0.2, .filtro = Biquad::Tipo::PASA_ALTOS,
                   .corte0 = 6000}, d);
    sumar(p, Nota{.dur = 0.35, .f0 = 600, .f1 = 1400, .amp = 0.15, .caida = 0.12, .forma = Forma::TRIANGULO});
    return p;
}

Pcm rayo(Dado& d) {
    Pcm p = Pcm::de_duracion(0.75, FS);
    sumar(p, Ruido{.dur = 0.05, .amp = 0.9, .ataque = 0.0005, .caida = 0.015, .corte0 = 9000}, d);
    // At 60 Hz the vibrato is too fast to hear as a wobble and becomes a buzz. A depth of 0.08
    // swings the starting 1500 Hz by about 120 Hz each way.
    sumar(p, Nota{.dur = 0.45, .f0 = 1500, .f1 = 90, .amp = 0.45, .ataque = 0.001, .caida = 0.12,
                  .forma = Forma::SIERRA, .vibrato_hz = 60, .vibrato = 0.08});
    sumar(p, Ruido{.inicio = 0.02, .dur = 0.7, .amp = 0.4, .caida = 0.18, .color = ColorRuido::MARRON,
                   .corte0 = 700}, d);
    return p;
}

// Nothing here is random; the unnamed parameter is there so the function fits Receta.
Pcm juntar(Dado&) {
    Pcm p = Pcm::de_duracion(0.4, FS);
    sumar(p, Nota{.dur = 0.12, .f0 = nota_hz(83), .amp = 0.45, .ataque = 0.002, .caida = 0.05,
                  .forma = Forma::CUADRADA, .corte = 5000});
    // Five semitones above the first note (about 988 to 1319 Hz). It enters at 0.07 s while the
    // first still sounds until 0.12 s, so the two run together as one gesture.
    sumar(p, Nota{.inicio = 0.07, .dur = 0.3, .f0 = nota_hz(88), .amp = 0.45, .ataque = 0.002, .caida = 0.09,
                  .forma = Forma::CUADRADA, .corte = 6000});
    return p;
}

// A rising bell fanfare; `etapa` (0 … 3) adds notes, length and shine.
Pcm fanfarria(Dado& d, int etapa) {
    // From 1.3 s at stage 0 to 2.35 s at stage 3. The notes and the chord below take what is left
    // of this length as their duration, so they all end with the buffer.
    const double largo = 1.3 + 0.35 * etapa;
    Pcm p = Pcm::de_duracion(largo, FS);
    // Each stage lifts the whole fanfare by a whole tone: MIDI 60, 62, 64, 66.
    const double raiz = 60 + 2 * etapa;
    const double pasos[] = {0, 4, 7, 12, 16, 19, 24};
    // Stage 3 uses all seven entries of `pasos`. A higher stage would read past the array, so a
    // new one needs more steps first.
    const int n = 4 + etapa;
    for (int i = 0; i < n; ++i) {
        // Later stages play faster: the gap is 0.11 s at stage 0 and 0.086 s at stage 3. The last
        // note therefore starts at 0.33 s and about 0.52 s, ahead of the chord at 0.4 s and 0.7 s.
        double t = i * (0.11 - 0.008 * etapa);
        sumar(p, Nota{.inicio = t, .dur = largo - t, .f0 = nota_hz(raiz + pasos[i]), .amp = 0.28, .ataque = 0.004,
                      .caida = 0.35, .fm_razon = 1.0, .fm_indice = 1.2, .fm_caida = 0.2});
    }
    // The closing chord, held.
    const double t_acorde = n * 0.1;
    // Root, fifth and major third, an octave above the fanfare's root, with the third raised one
    // octave more (16 semitones) to keep the chord open.
    for (double k : {0.0, 7.0, 12.0 + 4.0})
        sumar(p, Nota{.inicio = t_acorde, .dur = largo - t_acorde, .f0 = nota_hz(raiz + 12 + k), .amp = 0.16,
                      .ataque = 0.02, .caida = 0.45, .forma = Forma::TRIANGULO, .vibrato_hz = 5, .vibrato = 0.003});
    // Stage 0 has no shimmer and so takes nothing from `d`; the others get it at 0.05, 0.10 and
    // 0.15.
    if (etapa > 0)
        sumar(p, Ruido{.inicio = t_acorde, .dur = largo - t_acorde, .amp = 0.05 * etapa, .ataque = 0.05, .caida = 0.4,
                       .filtro = Biquad::Tipo::PASA_ALTOS, .corte0 = 7000}, d);
    // The reverb works on what is already in the buffer, so it comes after the layers; anything
    // added below it would stay dry.
    reverberar(p, 0.25);
    return p;
}

Pcm morir(Dado& d) {
    Pcm p = Pcm::de_duracion(1.4, FS);
    sumar(p, Nota{.dur = 1.3, .f0 = 330, .f1 = 70, .amp = 0.45, .ataque = 0.01, .caida = 0.5,
                  .forma = Forma::SIERRA, .vibrato_hz = 5, .vibrato = 0.02, .corte = 1200});
    // A second voice about a fourth below the first. Both ends keep nearly the same ratio (330/247
    // and 70/52), so the pair falls in parallel.
    sumar(p, Nota{.dur = 1.3, .f0 = 247, .f1 = 52, .amp = 0.35, .ataque = 0.01, .caida = 0.5,
                  .forma = Forma::TRIANGULO});
    sumar(p, Ruido{.dur = 0.5, .amp = 0.3, .caida = 0.2, .color = ColorRuido::MARRON, .corte0 = 400}, d);
    reverberar(p, 0.3);
    return p;
}

Pcm clic(Dado& d) {
    Pcm p = Pcm::de_duracion(0.06, FS);
    sumar(p, Nota{.dur = 0.04, .f0 = 1900, .f1 = 1200, .amp = 0.6, .ataque = 0.0005, .caida = 0.008});
    sumar(p, Ruido{.dur = 0.015, .amp = 0.3, .ataque = 0.0003, .caida = 0.003, .filtro = Biquad::Tipo::PASA_ALTOS,
                   .corte0 = 4000}, d);
    return p;
}

Pcm paso(Dado& d) {
    Pcm p = Pcm::de_duracion(0.14, FS);
    sumar(p, Ruido{.dur = 0.12, .amp = 0.8, .ataque = 0.003, .caida = 0.03, .color = ColorRuido::ROSA,
                   .corte0 = 900, .corte1 = 300}, d);
    sumar(p, Nota{.dur = 0.08, .f0 = 90, .f1 = 60, .amp = 0.4, .caida = 0.025});
    return p;
}

Pcm equipar(Dado& d) {
    Pcm p = Pcm::de_duracion(0.5, FS);
    sumar(p, Ruido{.dur = 0.18, .amp = 0.35, .ataque = 0.02, .caida = 0.06, .color = ColorRuido::ROSA,
                   .filtro = Biquad::Tipo::PASA_BANDA, .corte0 = 1500, .corte1 = 3000}, d);
    // Two clinks, at 0.12 s and 0.21 s, of 1320 and 1580 Hz. The modulator ratio of 2.76 is not
    // whole, which gives them a metallic, inharmonic colour.
    for (int i = 0; i < 2; ++i)
        sumar(p, Nota{.inicio = 0.12 + 0.09 * i, .dur = 0.3, .f0 = 1320.0 + 260.0 * i, .amp = 0.3, .ataque = 0.001,
                      .caida = 0.07, .fm_razon = 2.76, .fm_indice = 2.5, .fm_caida = 0.05});
    return p;
}

// The counterpart of cerrar(): here the noise band opens upward and the tone climbs seven
// semitones, while there both fall, the tone by the same interval. Change the two together to keep
// them a pair.
Pcm abrir(Dado& d) {
    Pcm p = Pcm::de_duracion(0.3, FS);
    sumar(p, Ruido{.dur = 0.26, .amp = 0.5, .ataque = 0.08, .caida = 0.1, .filtro = Biquad::Tipo::PASA_BANDA,
                   .corte0 = 600, .corte1 = 3500, .q = 1.2}, d);
    sumar(p, Nota{.inicio = 0.05, .dur = 0.22, .f0 = nota_hz(76), .f1 = nota_hz(83), .amp = 0.2, .ataque = 0.01,
                  .caida = 0.08, .forma = Forma::TRIANGULO});
    return p;
}

Pcm cerrar(Dado& d) {
    Pcm p = Pcm::de_duracion(0.26, FS);
    sumar(p, Ruido{.dur = 0.22, .amp = 0.5, .ataque = 0.03, .caida = 0.08, .filtro = Biquad::Tipo::PASA_BANDA,
                   .corte0 = 3000, .corte1 = 500, .q = 1.2}, d);
    sumar(p, Nota{.inicio = 0.03, .dur = 0.2, .f0 = nota_hz(81), .f1 = nota_hz(74), .amp = 0.2, .ataque = 0.01,
                  .caida = 0.06, .forma = Forma::TRIANGULO});
    return p;
}

Pcm trueno(Dado& d) {
    Pcm p = Pcm::de_duracion(3.0, FS);
    sumar(p, Ruido{.dur = 0.15, .amp = 0.8, .ataque = 0.002, .caida = 0.04, .corte0 = 6000}, d);
    sumar(p, Ruido{.dur = 2.9, .amp = 1.0, .ataque = 0.05, .caida = 0.9, .color = ColorRuido::MARRON,
                   .corte0 = 300, .corte1 = 120}, d);
    // The latest roll starts at 1.8 s and ends at 2.6 s, which leaves 0.4 s of the buffer for the
    // reverb to die away.
    for (int i = 0; i < 5; ++i)  // the rolls of a far storm
        sumar(p, Ruido{.inicio = d.entre(0.2, 1.8), .dur = 0.8, .amp = d.entre(0.3, 0.6), .ataque = 0.05,
                       .caida = 0.25, .color = ColorRuido::MARRON, .corte0 = 220}, d);
    reverberar(p, 0.35, 1.4, 0.3);
    return p;
}

Pcm puerta(Dado& d) {
    Pcm p = Pcm::de_duracion(0.9, FS);
    // The creak: a slow, rough tone; then the knock of the frame.
    sumar(p, Nota{.dur = 0.55, .f0 = 180, .f1 = 260, .amp = 0.3, .ataque = 0.05, .sostener = 1.0,
                  .forma = Forma::SIERRA, .fm_razon = 0.07, .fm_indice = 8, .corte = 1600});
    // The knock waits for the creak, which ends at 0.55 s. Its tone and the noise below share the
    // start of 0.58 s so they are heard as one hit; move them together.
    sumar(p, Nota{.inicio = 0.58, .dur = 0.3, .f0 = 110, .f1 = 60, .amp = 0.8, .ataque = 0.002, .caida = 0.06});
    sumar(p, Ruido{.inicio = 0.58, .dur = 0.2, .amp = 0.5, .caida = 0.04, .color = ColorRuido::ROSA,
                   .corte0 = 1200}, d);
    return p;
}

Pcm joya(Dado& d) {
    Pcm p = Pcm::de_duracion(1.1, FS);
    const double notas[] = {88, 95, 100, 104};
    // Each note is shortened by its own delay, so all four end together at 1.0 s, 0.1 s before the
    // buffer does.
    for (int i = 0; i < 4; ++i)
        sumar(p, Nota{.inicio = i * 0.07, .dur = 1.0 - i * 0.07, .f0 = nota_hz(notas[i]), .amp = 0.25,
                      .ataque = 0.001, .caida = 0.22, .fm_razon = 3.0, .fm_indice = 1.0, .fm_caida = 0.1});
    sumar(p, Ruido{.dur = 0.9, .amp = 0.06, .ataque = 0.05, .caida = 0.3, .filtro = Biquad::Tipo::PASA_ALTOS,
                   .corte0 = 8000}, d);
    reverberar(p, 0.3);
    return p;
}

Pcm grieta_rumor(Dado& d) {
    Pcm p = Pcm::de_duracion(2.6, FS);
    sumar(p, Ruido{.dur = 2.5, .amp = 0.9, .ataque = 0.6, .caida = 1.2, .color = ColorRuido::MARRON,
                   .corte0 = 180}, d);
    sumar(p, Nota{.dur = 2.5, .f0 = 55, .f1 = 49, .amp = 0.35, .ataque = 0.5, .caida = 1.0,
                  .forma = Forma::TRIANGULO, .vibrato_hz = 0.8, .vibrato = 0.02});
    // A faint high tone (about 622 Hz) that swells in slowly above the rumble; at 0.07 it is far
    // below the 0.9 of the noise.
    sumar(p, Nota{.inicio = 0.4, .dur = 2.0, .f0 = nota_hz(75), .amp = 0.07, .ataque = 0.8, .caida = 0.8,
                  .vibrato_hz = 3, .vibrato = 0.01});
    reverberar(p, 0.4, 1.5, 0.2);
    return p;
}

Pcm aleteo(Dado& d) {
    Pcm p = Pcm::de_duracion(0.75, FS);
    // Wingbeats at 0, 0.22 and 0.44 s, each 0.18 s long with a 0.04 s gap, weakening from 0.8 to
    // 0.65 and 0.5.
    for (int i = 0; i < 3; ++i)
        sumar(p, Ruido{.inicio = i * 0.22, .dur = 0.18, .amp = 0.8 - 0.15 * i, .ataque = 0.04, .caida = 0.05,
                       .color = ColorRuido::ROSA, .filtro = Biquad::Tipo::PASA_BANDA, .corte0 = 250, .corte1 = 700,
                       .q = 0.6}, d);
    return p;
}

// The fountain: water noise under slow swells and droplets, made on a
// circular buffer so the murmur loops without a seam.
Pcm fuente(Dado& d) {
    Pcm p = Pcm::de_duracion(6.0, FS, 1, true);
    // Twelve swells, one each 0.5 s, cover the 6 s loop, and at 1.4 s long they overlap. The last
    // starts at 5.5 s and runs to 6.9 s, so its final 0.9 s lands on the start, where it overlaps
    // the first swells. Changing the length or the step means keeping count times step equal to
    // the loop.
    for (int i = 0; i < 12; ++i)
        sumar(p, Ruido{.inicio = i * 0.5, .dur = 1.4, .amp = 0.35, .ataque = 0.5, .caida = 0.6, .sostener = 0.3,
                       .color = ColorRuido::ROSA, .filtro = Biquad::Tipo::PASA_BANDA, .corte0 = d.entre(700, 1400),
                       .q = 0.5}, d);
    for (int i = 0; i < 40; ++i)
        sumar(p, Nota{.inicio = d.entre(0.0, 6.0), .dur = 0.05, .f0 = d.entre(900, 2400), .f1 = d.entre(1800, 3600),
                      .amp = d.entre(0.04, 0.12), .ataque = 0.001, .caida = 0.012});
    reverberar(p, 0.3);
    return p;
}

const std::map<std::string, Receta>& recetas() {
    // Built on the first call and kept for the whole run. golpe and fanfarria take an extra
    // argument and so need a lambda. "nivel" and "nivel_evo0" give the same samples despite their
    // different seeds, because stage 0 draws no random numbers.
    static const std::map<std::string, Receta> r = {
        {"golpe", [](Dado& d) { return golpe(d, 1.0); }},
        {"golpe_critico", golpe_critico},
        {"recibir", recibir},
        {"magia", magia},
        {"fuego", fuego},
        {"hielo", hielo},
        {"rayo", rayo},
        {"juntar", juntar},
        {"nivel", [](Dado& d) { return fanfarria(d, 0); }},
        {"morir", morir},
        {"clic", clic},
        {"paso", paso},
        {"equipar", equipar},
        {"abrir", abrir},
        {"cerrar", cerrar},
        {"trueno", trueno},
        {"puerta", puerta},
        {"joya", joya},
        {"grieta_rumor", grieta_rumor},
        {"aleteo", aleteo},
        {"nivel_evo0", [](Dado& d) { return fanfarria(d, 0); }},
        {"nivel_evo1", [](Dado& d) { return fanfarria(d, 1); }},
        {"nivel_evo2", [](Dado& d) { return fanfarria(d, 2); }},
        {"nivel_evo3", [](Dado& d) { return fanfarria(d, 3); }},
    };
    return r;
}

}  // namespace

// The list comes from Audio's tables and not from recetas(): a name without a recipe surfaces as
// an error in hacer_sonidos(), and a recipe that no table names is not written.
std::vector<std::string> nombres_sonidos() {
    std::vector<std::string> r;
    for (const char* n : velmora::Audio::PRECARGA) r.emplace_back(n);
    for (const char* n : velmora::Audio::OTROS_SONIDOS) r.emplace_back(n);
    return r;
}

std::optional<Pcm> sonido(const std::string& nombre) {
    // A fresh generator for each call, seeded by the name, makes a sound independent of which
    // others were made before it.
    Dado d(semilla_de(nombre));
    if (nombre == FUENTE) {
        // The loop gets no edge fades, since they would leave a dip at each repeat, and a lower
        // peak than the short sounds.
        Pcm p = fuente(d);
        quitar_continua(p);
        normalizar(p, 0.7);
        return p;
    }
    auto it = recetas().find(nombre);
    if (it == recetas().end()) return std::nullopt;
    Pcm p = it->second(d);
    // The order matters. Removing the offset after the fades would shift the silent ends away from
    // zero, and both steps can change the peak, so the scaling comes last.
    quitar_continua(p);
    fundir_bordes(p, 0.001, 0.01);
    normalizar(p, PICO);
    return p;
}

bool hacer_sonidos(const Contexto& c) {
    bool ok = true;
    for (const std::string& n : nombres_sonidos()) {
        auto p = sonido(n);
        if (!p) {
            motor::error("[generador] sin receta para el sonido " + n);
            ok = false;
            continue;
        }
        // The write stands before `&& ok` so that it still runs after an earlier failure; the
        // other way round, one bad sound would stop all later files.
        ok = escribir(c, "sonidos/" + n + ".wav", wav(*p)) && ok;
    }
    auto f = sonido(FUENTE);
    // A missing murmur and a failed encoding both leave `ogg` empty and share the error below.
    auto ogg = f ? ogg_vorbis(*f, 0.2f) : std::nullopt;
    if (!ogg) {
        motor::error("[generador] no se pudo codificar sonidos/fuente.ogg");
        return false;
    }
    return escribir(c, std::string("sonidos/") + FUENTE + ".ogg", *ogg) && ok;
}

GEN_FAMILIA("sonidos", hacer_sonidos);

}  // namespace gen::medios
