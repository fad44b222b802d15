// The game's music: one seamless loop per track name of the music tables of
// Audio (every climate's track, the town's and the outdoor one), composed
// here from a style per track (tempo, mode, chord cycle, instruments) and a
// seed, rendered on a circular buffer (notes and reverb that run past the
// end ring on at the start) and encoded as musica/<track>.ogg.
#include "generador/medios/musica.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

#include "core/audio.h"
#include "generador/familia.h"
#include "generador/medios/vorbis.h"
#include "motor/base/log.h"

namespace gen::medios {

namespace {

// Modes as semitones above the tonic.
constexpr std::array<int, 7> MAYOR = {0, 2, 4, 5, 7, 9, 11};
// Like the other mode tables, this one holds seven rising steps below 12 and starts at 0. altura
// relies on that: it picks a step by the degree within the octave and adds the octaves itself.
constexpr std::array<int, 7> LIDIO = {0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> DORICO = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> MENOR = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> FRIGIO = {0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> ARMONICA = {0, 2, 3, 5, 7, 8, 11};

// Melody instruments, each with its own case in voz_melodia. That switch has no default, so a new
// value without a case would add no note at all.
enum class Timbre { ARPA, FLAUTA, CAMPANA, LAUD, METAL, CUERNO };
// Drum patterns for percusion. GUERRA also switches bajo to its ostinato.
enum class Percusion { NINGUNA, SUAVE, MANO, LEJANA, GUERRA, TIMBAL };

struct Estilo {
    const char* pista;
    double bpm;
    int tonica;  // MIDI note
    std::array<int, 7> modo;
    // Degrees count from 0, so 0 is the tonic chord and 4 the chord on the fifth: in MAYOR over
    // tonic 62, degree 4 is note 62 + 7 = 69. The cycle of eight is why compases_de rounds loops
    // to multiples of eight bars.
    std::array<int, 8> grados;  // chord root per bar, as a degree of the mode, cycled
    Timbre melodia;
    Percusion percusion;
    // This is a weight rather than an exact count: componer_frase multiplies a random draw by it,
    // and larger products give shorter notes.
    double notas_por_pulso;  // melody density
    double brillo;           // pad low-pass, Hz
    double reverb;
};

// One style per track; a track the tables name without a style here takes
// the fields' style (and a warning), so a new climate never goes silent.
constexpr std::array<Estilo, 7> ESTILOS = {{
    {"campo", 92, 62, MAYOR, {0, 4, 5, 3, 0, 4, 3, 4}, Timbre::ARPA, Percusion::SUAVE, 1.0, 1800, 0.30},
    {"afuera", 100, 65, LIDIO, {0, 1, 0, 4, 5, 1, 3, 4}, Timbre::FLAUTA, Percusion::SUAVE, 0.8, 2200, 0.30},
    {"ciudad", 108, 67, MAYOR, {0, 3, 4, 0, 5, 3, 1, 4}, Timbre::LAUD, Percusion::MANO, 1.5, 2400, 0.25},
    {"nieve", 70, 64, DORICO, {0, 6, 3, 0, 5, 6, 3, 4}, Timbre::CAMPANA, Percusion::NINGUNA, 0.6, 1300, 0.50},
    {"mazmorra", 64, 57, FRIGIO, {0, 1, 0, 6, 5, 1, 0, 1}, Timbre::CAMPANA, Percusion::LEJANA, 0.4, 700, 0.55},
    {"pelea", 132, 52, ARMONICA, {0, 0, 5, 4, 0, 0, 5, 6}, Timbre::METAL, Percusion::GUERRA, 1.0, 1600, 0.20},
    {"portada", 80, 58, MENOR, {0, 5, 2, 6, 0, 5, 3, 4}, Timbre::CUERNO, Percusion::TIMBAL, 0.6, 1500, 0.45},
}};

constexpr int FS = 32000;
// Each loop lands near this length, not on it, because compases_de rounds to whole cycles of eight
// bars.
constexpr double SEGUNDOS_OBJETIVO = 85.0;  // a full loop: 60 … 120 s

// Equal temperament from note 69 at 440 Hz: twelve semitones double the frequency, so note 57
// gives 220 Hz.
double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// The returned reference points into the constant table, so it stays valid for the whole run. The
// fallback is the first entry, so "campo" has to stay first for the warning to be true.
const Estilo& estilo_de(const std::string& pista) {
    for (const Estilo& e : ESTILOS)
        if (pista == e.pista) return e;
    motor::avisar("[generador] la pista " + pista + " no tiene estilo propio: se usa el de campo");
    return ESTILOS[0];
}

// The pitch of degree g (any integer: octaves wrap) of the mode above the tonic.
int altura(const Estilo& e, int g) {
    // Floor, not integer division, because phrases can go below the root. For g = -1 it gives
    // octave -1 and index 6, the seventh step under the tonic; truncation would give octave 0 and
    // index -1, outside the array.
    int octava = static_cast<int>(std::floor(g / 7.0));
    int i = g - 7 * octava;
    return e.tonica + 12 * octava + e.modo[static_cast<std::size_t>(i)];
}

// One bar of the loop in absolute time. Within a track the bars share one length and differ in
// start and chord.
struct Compas {
    double inicio;  // s
    double largo;   // s
    int grado;      // chord root degree
};

// Holds the bar's triad an octave below the melody's register: degrees 0, 2 and 4 above the root
// stack thirds within the mode, so the chord turns out major or minor by itself. Each note lasts
// half a second past the bar and so overlaps the next chord.
void pad(Pcm& p, const Estilo& e, const Compas& c) {
    for (int k : {0, 2, 4}) {
        double f = hz(altura(e, c.grado + k) - 12);
        // Two copies of each note, 0.4 % flat and sharp, beat slowly against each other. The same
        // number sets their place in the stereo field: 0.004 * 150 = 0.6 to either side.
        for (double desafinado : {-0.004, 0.004})
            sumar(p, Nota{.inicio = c.inicio, .dur = c.largo + 0.5, .f0 = f * (1 + desafinado), .amp = 0.05,
                          .ataque = 0.6, .caida = 2.5, .sostener = 0.6, .forma = Forma::SIERRA, .vibrato_hz = 0.3,
                          .vibrato = 0.002, .corte = e.brillo, .pan = desafinado * 150});
    }
}

// Plays the chord root two octaves down. Only the two-note pattern at the end draws from the dice,
// so a slow or GUERRA style uses no draw here.
void bajo(Pcm& p, const Estilo& e, const Compas& c, Dado& d) {
    const double pulso = c.largo / 4;
    const double f = hz(altura(e, c.grado) - 24);
    if (e.percusion == Percusion::GUERRA) {
        // The fourth and eighth notes jump to 1.5 times the root's frequency, a fifth above it.
        for (int i = 0; i < 8; ++i)  // a driving eighth-note ostinato
            sumar(p, Nota{.inicio = c.inicio + i * pulso / 2, .dur = pulso / 2, .f0 = i % 4 == 3 ? f * 1.5 : f,
                          .amp = 0.22, .ataque = 0.004, .caida = 0.12, .forma = Forma::SIERRA, .corte = 700});
        return;
    }
    // Below 75 bpm one note fills the bar (3.43 s at 70 bpm); faster styles get two notes of two
    // beats each.
    const bool largo = e.bpm < 75;
    sumar(p, Nota{.inicio = c.inicio, .dur = largo ? c.largo : pulso * 2, .f0 = f, .amp = 0.28, .ataque = 0.01,
                  .caida = largo ? 2.0 : 0.5, .sostener = 0.3, .forma = Forma::TRIANGULO});
    // The second half of the bar repeats the root or, about as often, takes the chord's fifth,
    // four degrees up in the mode.
    if (!largo)
        sumar(p, Nota{.inicio = c.inicio + pulso * 2, .dur = pulso * 2,
                      .f0 = d.uniforme() < 0.5 ? f : hz(altura(e, c.grado + 4) - 24), .amp = 0.24, .ataque = 0.01,
                      .caida = 0.5, .sostener = 0.3, .forma = Forma::TRIANGULO});
}

// Adds one melody note in the style's instrument. ARPA, CAMPANA and LAUD lengthen the note so that
// it can ring into the next one; FLAUTA, METAL and CUERNO keep the given length and set a sustain
// level instead. The factors on amp differ per instrument, so a new one needs its own balance.
void voz_melodia(Pcm& p, Timbre t, double inicio, double dur, double f, double amp, double pan) {
    switch (t) {
        case Timbre::ARPA:
            sumar(p, Nota{.inicio = inicio, .dur = dur + 0.6, .f0 = f, .amp = amp, .ataque = 0.003, .caida = 0.35,
                          .fm_razon = 2.0, .fm_indice = 1.4, .fm_caida = 0.12, .pan = pan});
            break;
        case Timbre::FLAUTA:
            sumar(p, Nota{.inicio = inicio, .dur = dur, .f0 = f, .amp = amp * 0.9, .ataque = 0.05, .caida = 1.5,
                          .sostener = 0.7, .fm_razon = 1.0, .fm_indice = 0.3, .vibrato_hz = 5, .vibrato = 0.004,
                          .pan = pan});
            break;
        // A modulator ratio of 3.5 is not a whole number, so the FM side tones fall off the
        // harmonic series, which is what gives a bell its sound.
        case Timbre::CAMPANA:
            sumar(p, Nota{.inicio = inicio, .dur = dur + 1.5, .f0 = f, .amp = amp * 0.8, .ataque = 0.002,
                          .caida = 0.7, .fm_razon = 3.5, .fm_indice = 1.8, .fm_caida = 0.4, .pan = pan});
            break;
        case Timbre::LAUD:
            sumar(p, Nota{.inicio = inicio, .dur = dur + 0.3, .f0 = f, .amp = amp, .ataque = 0.002, .caida = 0.18,
                          .forma = Forma::TRIANGULO, .fm_razon = 3.0, .fm_indice = 1.0, .fm_caida = 0.05,
                          .pan = pan});
            break;
        case Timbre::METAL:
            sumar(p, Nota{.inicio = inicio, .dur = dur, .f0 = f, .amp = amp * 0.7, .ataque = 0.01, .caida = 0.4,
                          .sostener = 0.5, .forma = Forma::SIERRA, .vibrato_hz = 5.5, .vibrato = 0.005,
                          .corte = 2600, .pan = pan});
            break;
        case Timbre::CUERNO:
            sumar(p, Nota{.inicio = inicio, .dur = dur, .f0 = f, .amp = amp * 0.8, .ataque = 0.08, .caida = 1.0,
                          .sostener = 0.6, .forma = Forma::SIERRA, .vibrato_hz = 4.5, .vibrato = 0.004,
                          .corte = 1400, .pan = pan});
            break;
    }
}

// A phrase of four bars: rhythm and a walk over the mode, landing on chord tones.
struct NotaFrase {
    double pulso;  // start, in beats from the phrase's start
    double largo;  // beats
    int grado;     // relative to the bar's chord root
};

// Fills 16 beats by drawing a length, a possible rest and a pitch step in turn. The order of the
// draws is part of the tune: adding, removing or swapping one changes everything after it for the
// same seed.
std::vector<NotaFrase> componer_frase(const Estilo& e, Dado& d) {
    std::vector<NotaFrase> r;
    int g = 2 + d.entero(3);
    double b = 0;
    while (b < 16) {
        double largo;
        // A density of 1.5 gives half-beat notes for draws above 0.6, while at 0.6 the product
        // never passes 0.9, so the shortest drawn length is one beat.
        double azar = d.uniforme() * e.notas_por_pulso;
        if (azar > 0.9) largo = 0.5;
        else if (azar > 0.35) largo = 1.0;
        else largo = 2.0;
        // Cuts the note at the bar line, since its pitch is relative to this bar's chord and the
        // next bar may have another. At beat 3.5 a length of 2 becomes 0.5. Lengths stay multiples
        // of a half, so these sums are exact.
        if (std::fmod(b, 4.0) + largo > 4.0) largo = 4.0 - std::fmod(b, 4.0);
        // The draw comes first in the condition and is therefore used up on downbeats too. As a
        // downbeat always gets a note, the phrase is never empty, which the r.back() below depends
        // on.
        if (d.uniforme() < 0.12 && std::fmod(b, 4.0) > 0.1) {  // a rest now and then, never on a downbeat
            b += largo;
            continue;
        }
        // Beats 0 and 2 of the bar are strong and snap to the nearest chord tone; the others walk
        // up to two degrees either way.
        bool fuerte = std::fmod(b, 2.0) < 0.01;
        if (fuerte) {
            const int tonos[] = {0, 2, 4, 7};
            int mejor = tonos[0];
            // The comparison is strict, so a tie goes to the lower tone: degree 3 lies between 2
            // and 4 and becomes 2.
            for (int t : tonos)
                if (std::abs(t - g) < std::abs(mejor - g)) mejor = t;
            g = mejor;
        } else {
            g += d.entero(5) - 2;
            g = std::clamp(g, -1, 9);
        }
        r.push_back({b, largo, g});
        b += largo;
    }
    // Covers any rest at the end: a last note at beat 14 with length 1 is stretched to 2. The
    // downbeat at 12 always sounds, so the stretch stays within the fourth bar.
    r.back().largo = std::max(r.back().largo, 16.0 - r.back().pulso);  // the phrase ends held
    return r;
}

// Turns beats into seconds and relative degrees into pitches. A note at beat 5.5 falls in the
// phrase's second bar, 1.5 beats in, and is read over that bar's chord. transporte counts degrees
// of the mode, so 7 is one octave. Notes past the last bar are dropped.
void tocar_frase(Pcm& p, const Estilo& e, const std::vector<NotaFrase>& frase, const std::vector<Compas>& compases,
                 std::size_t primer_compas, int transporte, double amp) {
    for (const NotaFrase& n : frase) {
        std::size_t ic = primer_compas + static_cast<std::size_t>(n.pulso / 4);
        if (ic >= compases.size()) return;
        const Compas& c = compases[ic];
        const double pulso = c.largo / 4;
        double inicio = c.inicio + std::fmod(n.pulso, 4.0) * pulso;
        voz_melodia(p, e.melodia, inicio, n.largo * pulso * 0.95, hz(altura(e, c.grado + n.grado + transporte)), amp,
                    0.15);
    }
}

// Adds one bar of drums; i is the bar's index in the loop, for patterns that do not sound in each
// bar.
void percusion(Pcm& p, const Estilo& e, const Compas& c, Dado& d, std::size_t i) {
    const double pulso = c.largo / 4;
    switch (e.percusion) {
        case Percusion::NINGUNA: break;
        case Percusion::SUAVE:
            for (int k = 0; k < 8; ++k)  // a shaker on the eighths
                sumar(p, Ruido{.inicio = c.inicio + k * pulso / 2, .dur = 0.06, .amp = k % 2 ? 0.05 : 0.08,
                               .ataque = 0.01, .caida = 0.02, .filtro = Biquad::Tipo::PASA_ALTOS, .corte0 = 6000,
                               .pan = 0.3}, d);
            sumar(p, Nota{.inicio = c.inicio, .dur = 0.25, .f0 = 110, .f1 = 50, .amp = 0.3, .caida = 0.07});
            break;
        case Percusion::MANO:
            for (int k = 0; k < 4; ++k) {
                sumar(p, Nota{.inicio = c.inicio + k * pulso, .dur = 0.2, .f0 = k % 2 ? 210.0 : 140.0, .f1 = 90,
                              .amp = 0.3, .caida = 0.05, .pan = -0.2});
                sumar(p, Ruido{.inicio = c.inicio + (k + 0.5) * pulso, .dur = 0.05, .amp = 0.07, .caida = 0.015,
                               .filtro = Biquad::Tipo::PASA_ALTOS, .corte0 = 5000, .pan = 0.3}, d);
            }
            break;
        case Percusion::LEJANA:
            // One low stroke every second bar, with the bar between left empty.
            if (i % 2 == 0)
                sumar(p, Nota{.inicio = c.inicio, .dur = 1.2, .f0 = 70, .f1 = 40, .amp = 0.35, .caida = 0.3});
            break;
        case Percusion::GUERRA:
            for (int k = 0; k < 4; ++k) {
                sumar(p, Nota{.inicio = c.inicio + k * pulso, .dur = 0.3, .f0 = 140, .f1 = 45, .amp = 0.45,
                              .caida = 0.07});
                // The noise hit falls on the second and fourth beats, over the drum that sounds on
                // all four.
                if (k % 2)
                    sumar(p, Ruido{.inicio = c.inicio + k * pulso, .dur = 0.18, .amp = 0.3, .caida = 0.05,
                                   .filtro = Biquad::Tipo::PASA_BANDA, .corte0 = 1800, .q = 0.6}, d);
                sumar(p, Ruido{.inicio = c.inicio + (k + 0.5) * pulso, .dur = 0.04, .amp = 0.06, .caida = 0.012,
                               .filtro = Biquad::Tipo::PASA_ALTOS, .corte0 = 7000, .pan = 0.25}, d);
            }
            break;
        case Percusion::TIMBAL:
            // Starts at the bar's middle and rises for 1.8 of its 2 beats, so it peaks just before
            // the next bar line.
            if (i % 4 == 3)  // a swell into every fourth bar line
                sumar(p, Ruido{.inicio = c.inicio + pulso * 2, .dur = pulso * 2, .amp = 0.3, .ataque = pulso * 1.8,
                               .caida = 0, .sostener = 1, .color = ColorRuido::MARRON, .corte0 = 300}, d);
            // The drum is tuned to the chord's root, the same pitch bajo plays.
            sumar(p, Nota{.inicio = c.inicio, .dur = 1.0, .f0 = hz(altura(e, c.grado) - 24), .amp = 0.3,
                          .caida = 0.25});
            break;
    }
}

}  // namespace

// Lists each track once, in order of first appearance. Several tables can name the same track, and
// a repeat would make hacer_musica render and write the same file twice.
std::vector<std::string> nombres_pistas() {
    std::vector<std::string> r;
    auto poner = [&r](const std::string& n) {
        if (std::find(r.begin(), r.end(), n) == r.end()) r.push_back(n);
    };
    for (const auto& par : velmora::Audio::MUSICA) poner(par.pista);
    poner(velmora::Audio::pista_de_clima(""));  // the track of climates without one
    poner(velmora::Audio::TEMA_CIUDAD);
    poner(velmora::Audio::TEMA_AFUERA);
    return r;
}

int compases_de(const std::string& pista, bool rapido) {
    const Estilo& e = estilo_de(pista);
    const double compas = 4 * 60.0 / e.bpm;
    if (rapido) return 4;
    // At 92 bpm a bar lasts 2.61 s; 85 / 2.61 / 8 is about 4.07, which rounds to 4 cycles, or 32
    // bars and 83.5 s. Whole cycles let the chord sequence run on unbroken from the end into the
    // start.
    int n = static_cast<int>(std::round(SEGUNDOS_OBJETIVO / compas / 8.0)) * 8;
    return std::max(n, 8);
}

// Renders the whole loop in memory. The seed comes from the track's name, so renaming a track also
// recomposes it.
Pcm pista(const std::string& nombre, bool rapido) {
    const Estilo& e = estilo_de(nombre);
    Dado d(semilla_de(nombre));
    const double largo = 4 * 60.0 / e.bpm;
    const int n = compases_de(nombre, rapido);
    Pcm p = Pcm::de_duracion(largo * n, FS, 2, true);
    std::vector<Compas> compases;
    for (int i = 0; i < n; ++i) compases.push_back({i * largo, largo, e.grados[static_cast<std::size_t>(i % 8)]});

    // Form: phrase A, A again an octave lower or varied, B, A; repeated over the loop.
    std::vector<NotaFrase> a = componer_frase(e, d);
    // Both phrases are drawn before any bar is rendered, so a change to the draws in bajo or
    // percusion leaves the melody as it was.
    std::vector<NotaFrase> b = componer_frase(e, d);
    for (std::size_t i = 0; i < compases.size(); ++i) {
        pad(p, e, compases[i]);
        bajo(p, e, compases[i], d);
        percusion(p, e, compases[i], d, i);
        if (i % 4 == 0) {
            std::size_t frase = (i / 4) % 4;
            // Silences the first phrase of every third block of 16 bars, that is bars 32 to 35
            // counted from 0; loops of 32 bars or fewer never get there.
            bool callar = rapido ? false : (i / 16) % 3 == 2 && frase == 0;  // a breath without melody now and then
            // The four turns are A, A seven degrees (one octave) up, B and A.
            if (!callar) tocar_frase(p, e, frase == 2 ? b : a, compases, i, frase == 1 ? 7 : 0, 0.16);
        }
    }
    // Normalizing comes last, because both the reverb and the removal of the constant offset
    // change the peak it sets to 0.85.
    reverberar(p, e.reverb, 1.3, 0.45);
    quitar_continua(p);
    normalizar(p, 0.85);
    return p;
}

bool hacer_musica(const Contexto& c) {
    std::vector<std::string> nombres = nombres_pistas();
    // Sized before the threads start, so each one writes only its own slot and no lock is needed.
    std::vector<std::optional<std::string>> archivos(nombres.size());
    {
        // One thread per track: the encoder is the slow part and each file is its own.
        std::vector<std::thread> hilos;
        // i is captured by value because the loop goes on changing it while the threads run.
        for (std::size_t i = 0; i < nombres.size(); ++i)
            hilos.emplace_back([&, i] { archivos[i] = ogg_vorbis(pista(nombres[i], c.rapido), 0.25f); });
        // All threads must end before the slots are read, and before the vector of threads is
        // destroyed.
        for (auto& h : hilos) h.join();
    }
    bool ok = true;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (!archivos[i]) {
            motor::error("[generador] no se pudo codificar musica/" + nombres[i] + ".ogg");
            ok = false;
            continue;
        }
        // The write stands before the && so that it still runs after an earlier track has failed.
        ok = escribir(c, "musica/" + nombres[i] + ".ogg", *archivos[i]) && ok;
    }
    return ok;
}

GEN_FAMILIA("musica", hacer_musica);

}  // namespace gen::medios
