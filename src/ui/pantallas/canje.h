// Canje: the panel of the exchange NPC, with three exchanges, one per tab:
// excellent set pieces traded in for one new excellent item (Excelentes),
// the materials the pet tamer asks for, bought with materials and zen, and
// the levelling of the worn pet (Mascotas), and barters of goods for goods
// (Trueques).
//
// The server says which pieces count, what each exchange asks and gives and
// how often it can be done, and performs it. The panel shows the last
// answers (poner, poner_mascotas, poner_trueques, fallo) and turns taps into
// three request signals. A barter waits for its answer greyed, so a double
// tap cannot barter twice. The player's zen is read from the player's own
// record given when the panel is made (`zen`, 0 when missing), which its
// owner keeps for the panel's life. Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Canje : public Pantalla {
public:
    enum Solapa { EXCELENTES = 0, MASCOTAS = 1, TRUEQUES = 2 };
    struct Grupo {
        const char* clave;
        const char* texto;
    };
    static const std::vector<Grupo>& GRUPOS();

    // `yo`: the player's own record (the world scene gives that of Ses).
    explicit Canje(const motor::Valor& yo);

    // Opens on the Excelentes tab in the loading state and asks for the pieces.
    void abrir_con();
    // Switches to a tab (clamped to the three), shows a barter group when one
    // is given, and asks for the tab's data.
    void elegir_solapa(int n, const std::string& grupo = {});

    void poner(const motor::Valor& d);           // ExchangeState
    void poner_mascotas(const motor::Valor& d);  // pet materials and the worn pet
    void poner_trueques(const motor::Valor& d);  // barters
    void fallo(const std::string& texto);
    // The player's zen (gold when enough), from the own record.
    std::int64_t zen_jugador() const;

    // ("status" | "trade", the chosen piece ids as a list of integers).
    motor::Senal<const std::string&, const motor::Valor&> pedido;
    motor::Senal<const std::string&, const std::string&> pedido_mascota;
    motor::Senal<const std::string&, const std::string&, int> pedido_trueque;

    // ---- read by the owner and tests
    const std::vector<std::int64_t>& elegidas() const { return _elegidas; }
    int pide() const { return _pide; }
    bool cargando() const { return _cargando; }
    bool trocando() const { return _trocando; }
    const std::string& grupo() const { return _grupo; }
    // "+6 % vida, +2 crítico" of a bonus record.
    static std::string da_texto(const motor::Valor& da);
    // Whether every material and the zen asked are there.
    bool alcanza(const motor::Valor& pide, std::int64_t zen) const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;

private:
    void _excelentes(const Rect& r);
    void _mascotas(const Rect& r);
    void _trueques(const Rect& r);
    float _lista_mats(float x, float y, float ancho, const motor::Valor& pide, std::int64_t zen);
    void _fila_trueque(const Rect& q, const motor::Valor& t, float ancho_botones);
    void _dibujo(const motor::Valor& o, const Rect& q);
    void _elegir(std::int64_t id);

    const motor::Valor& _yo;
    motor::Valor _piezas = motor::Valor::nueva_lista();
    int _pide = 5;
    std::vector<std::int64_t> _elegidas;
    motor::Valor _premio;
    motor::Valor _ofertas = motor::Valor::nueva_lista();
    motor::Valor _mia;
    int _pet_elegida = 0;
    motor::Valor _trueques_l = motor::Valor::nueva_lista();
    std::string _grupo = "joyas";
    motor::Valor _dado;
    bool _cargando = false;
    bool _trocando = false;
};

}  // namespace velmora
