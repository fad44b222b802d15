// Evolucion: the own character's evolution window, four tabs: the class
// evolution quest (Personaje), the class wings' quest and craft with items
// offered to raise the chance (Alas), building and joining capes (Capas) and
// forging the demon wings (Demonio).
//
// The server holds every rule: the window shows the last answers (poner for
// the evolution status, poner_capas for the capes record), enables the
// buttons whose requirements the answer shows as met and emits `pedido` for
// every action. While an action is out the window's action buttons are
// inert ("…" on the notice line), so a double tap never crafts, evolves,
// builds, joins or forges twice; an answer or a refusal (decir) frees them.
// The chosen offerings are forgotten on every opening and whenever an
// answer no longer offers them.
//
// It draws its own copy of the panel frame on a layer of the panels' order
// (15), hidden at start, redrawn on demand and every frame on the Demonio
// tab (its picture pulses). While shown every press is consumed; Escape
// asks to close. Sounds go through Pantalla's hook. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "ui/marco/estilo.h"
#include "ui/marco/ventana_propia.h"

namespace velmora {

class Evolucion : public VentanaPropia {
public:
    using Rect = motor::Rect;
    using Color = motor::Color;
    static constexpr int ORDEN = 15;
    enum Solapa { PERSONAJE = 0, ALAS = 1, CAPAS = 2, DEMONIO = 3 };

    Evolucion();

    // Loading; forgets the notice and the offerings; shows, plays "abrir".
    void abrir();
    // An EvolutionStatus.
    void poner(const motor::Valor& d);
    // A CapesState.
    void poner_capas(const motor::Valor& d);
    // The notice line; "…" marks an action out, any other text frees the buttons.
    void decir(std::string_view t);
    // Switches tab; the capes tabs ask for the capes record when none is held.
    void ir_a_solapa(int n);

    int solapa = PERSONAJE;

    // (action, kind "c"/"w" or the capes datum, offered item ids)
    motor::Senal<const std::string&, const std::string&, const motor::Valor&> pedido;

    // ---- read by the owner and tests
    const motor::Valor& info() const { return _info; }
    const motor::Valor& capas() const { return _capas; }
    const std::vector<std::int64_t>& ofertas() const { return _ofertas; }
    const std::string& aviso() const { return _aviso; }
    bool cargando() const { return _cargando; }
    bool esperando() const { return _esperando; }
    const ListaHits& botones() const { return _botones; }
    // The wings craft's chance by the chosen offerings.
    int chance() const;
    // The text of the capes need list's zen row, and whether the list is enough.
    static bool alcanza(const motor::Valor& pide, std::int64_t zen, std::int64_t tengo);
    // "cae en Umbra, Aerion (jefe)" of an evolution material (empty without maps).
    static std::string cae_en(const motor::Valor& maps);

protected:
    void al_dibujar(motor::Lienzo& l) override;
    // Modal: every press, release and drag stops here.
    void _al_apretar(glm::vec2 p) override { _pulsar(p); }
    bool _al_soltar(glm::vec2) override { return true; }
    bool _al_mover(glm::vec2, bool arrastre) override { return arrastre; }
    void procesar(double delta) override;

private:
    // shared drawing
    void _texto(glm::vec2 p, std::string_view t, float tam, const Color& c = Estilo::TEXTO, bool centrado = false,
                float ancho = -1.0f);
    void _boton(const Rect& r, std::string_view t, std::string_view accion, const Color& c, motor::Valor dato = {},
                float tam = 15.0f);
    void _accion(const Rect& r, std::string_view t, std::string_view accion, bool vivo, const Color& c,
                 motor::Valor dato = {});
    // A wrapped paragraph from y; gives the y under it.
    float _parrafo(float x, float y, float w, std::string_view t, float tam, const Color& c);
    float _requisito(float x, float y, float w, bool ok, const std::string& que, const std::string& detalle);
    float _materiales(float x, float y, float w, const motor::Valor& mats);
    float _necesidades(float x, float y, float w, const motor::Valor& pide, std::int64_t zen);
    void _icono(const motor::Valor& o, const Rect& q, bool tenue = false);
    // tabs
    void _personaje(const Rect& r);
    void _alas(const Rect& r);
    float _ofrendas(const Rect& r, float y, const motor::Valor& ala);
    void _capas_tab(const Rect& r);
    void _armar(const Rect& r);
    void _unir(const Rect& r);
    void _demonio(const Rect& r);
    // input
    void _pulsar(glm::vec2 p);
    void _hacer(const HitEntry& h);
    void _emitir(const std::string& accion, const std::string& tipo, const motor::Valor& ofertas);

    motor::Valor _info = motor::Valor::nuevo_dic();
    motor::Valor _capas;  // null until the first capes answer
    std::vector<std::int64_t> _ofertas;
    int _capa_sel = 0, _unir_sel = 0;
    std::string _aviso;
    bool _cargando = false;
    bool _esperando = false;
    ListaHits _botones;
    motor::Lienzo* _l = nullptr;
    motor::FuentePtr _fuente;
    float _e = 1.0f;
};

}  // namespace velmora
