// Diario: the daily login reward. A week of seven rewards that grow day by
// day, a row of VIP rewards claimed together with the normal one (locked for
// a player who is not VIP), and the half-month milestones counted by the
// days claimed.
//
// The server decides everything (the next day, whether today can be claimed,
// what is given); the panel shows its last record and sends one action, the
// claim. While a request is out the body shows only "Un momento…", so a
// second tap cannot claim twice. After a claim answer the claimed day's cells
// flash for 1.5 s (a redraw every frame meanwhile) and the notice line says
// what was claimed. Main thread only; made once and kept.
#pragma once
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Diario : public Pantalla {
public:
    static constexpr double DESTELLO_S = 1.5;
    static constexpr float ALTO_QUINCENA = 84;
    static constexpr float ALTO_BOTON = 58;

    Diario();

    // Loading, forgets the last claim's flash, opens and asks "status".
    void abrir_con();
    // A DailyRewardState (a claim answer carries `dia_cobrado`).
    void poner(const motor::Valor& d);
    void fallo(const std::string& t);

    // The per-frame step: the frame's own, then the flash.
    void paso(double delta);

    // "status" or "claim".
    motor::Senal<const std::string&> pedido;

    // ---- read by tests
    struct Dia {
        bool hoy = false, cobrado = false, lejos = false;
    };
    // The state of day n (from 1) of the week by the record.
    Dia dia(int n) const;
    // The claim button's text, and whether it is live.
    std::string texto_boton() const;
    bool puede() const { return _info.logico("puede"); }
    bool cargando() const { return _cargando; }
    int dia_cobrado() const { return _cobrado; }
    double destello() const { return _destello; }
    // The half-month bar's fill, 0..1.
    double relleno_quincena() const;
    // The status line of a cell ("🔒 VIP", "✔ cobrado", "¡HOY!", "no llegás" or "").
    static std::string estado_celda(const Dia& d, bool bloqueada);

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void procesar(double delta) override { paso(delta); }

private:
    void _fila(const Rect& r, const motor::Valor& premios, bool vip, bool bloqueada);
    void _celda(const Rect& q, const motor::Valor& p, int n, bool vip, bool bloqueada);
    float _renglones(const Rect& q, float y, const motor::Valor& p);
    void _quincena(const Rect& r);
    void _boton(const Rect& r);

    motor::Valor _info = motor::Valor::nuevo_dic();
    bool _cargando = false;
    int _cobrado = 0;        // the day of the last claim answer; 0 none
    double _destello = 0.0;  // seconds since it arrived
};

}  // namespace velmora
