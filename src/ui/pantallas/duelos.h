// Duelos: the duels window. Three tabs on the panel frame: Semana (the
// weekly or half-month duel ranking with its prizes, the own standing and
// the day's allowance), Duelo (the own rating, record, rank, streak and
// bracket, the last result and the one button that fits: search, cancel, a
// video for one more duel or nothing) and Ranking (the best duellists,
// paged with the frame's arrows).
//
// Every rule is the server's: the window shows the last answers of the duel
// endpoint (poner) and asks for more with pedido(accion); the world scene
// posts them. Answers are told apart by their keys: `ranking` (the table),
// `semana` (the week and the half-month), anything else a status. Keys are
// read with defaults; a missing or mistyped one shows its default.
//
// Times are Unix seconds on reloj_s (the server's clock, the device's until
// it is known). The video button is offered only when hay_video says an
// advert plugin is there; without one a spent day reads "Ya jugaste todos
// los duelos de hoy". Redraws once a second while shown (the queue's wait
// counts up). Main thread only; made once by the scene and kept.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Duelos : public Pantalla {
public:
    enum Solapa { SEMANA = 0, DUELO = 1, RANKING = 2 };
    static constexpr std::int64_t ULTIMO_DUELO_S = 600;  // a last result older than this is not shown
    static constexpr float FILA_TOP = 26;
    static constexpr float FILA_RANKING = 30;

    Duelos();

    // Marks the own id and the loading state, opens on Semana and asks "semana".
    void abrir_duelos(std::int64_t id_propio);
    // One answer of the duel endpoint (see above); ends the loading and redraws.
    void poner(const motor::Valor& d);
    // Shows a tab (outside 0..2 ignored) and asks for its data.
    void ir_a_solapa(int n);
    // Shown and the status holds a queue record.
    bool buscando() const;

    // "semana", "status", "ranking", "join", "leave", "video".
    motor::Senal<const std::string&> pedido;
    // Unix seconds of the server's clock; the device's when unset.
    std::function<std::int64_t()> reloj_s;
    // Whether a rewarded video can add a duel on this build.
    std::function<bool()> hay_video;

    // ---- read by the owner and tests
    int periodo() const { return _periodo; }
    bool cargando() const { return _cargando; }
    std::int64_t mi_id() const { return _mi_id; }
    const motor::Valor& estado() const { return _estado; }
    const motor::Valor& semana() const { return _semana; }
    const motor::Valor& ranking() const { return _ranking; }
    // "Se reparte en …" for the seconds left to a payout.
    static std::string reparte_en(std::int64_t segundos);
    // Seconds waited in the queue (0 without a queue).
    std::int64_t espera_s() const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;

private:
    std::int64_t _ahora() const;
    std::string _t(const std::string& clave, const motor::Valor& vars = {}) const;
    float _linea_dia(float x, float y, float ancho, const motor::Valor& hoy);

    // Semana (duelos_semana.cpp)
    void _semana_solapa(const Rect& r);
    float _premios(const Rect& r, float y, const motor::Valor& premios);
    void _top(const Rect& r, float y, float abajo, const motor::Valor& top);
    // Duelo (duelos_duelo.cpp)
    void _duelo_solapa(const Rect& r);
    float _ultimo(const Rect& r, float y, const motor::Valor& last);
    void _boton_abajo(const Rect& r);
    // Ranking (duelos_ranking.cpp)
    void _ranking_solapa(const Rect& r);

    motor::Valor _estado = motor::Valor::nuevo_dic();
    motor::Valor _semana = motor::Valor::nuevo_dic();
    motor::Valor _ranking = motor::Valor::nueva_lista();
    int _periodo = 0;  // 0 weekly, 1 half-month
    std::int64_t _mi_id = 0;
    std::int64_t _pedido_en = 0;  // when the last status arrived
    bool _cargando = false;
};

}  // namespace velmora
