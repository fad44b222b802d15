// CriptaMundo: the world scene's part for the crypt's entry. The crypt
// panel ("cripta") opens by talking to an NPC of type "cripta" and by the
// side menu's "cripta" (the keeper's id "v_cripta"); each opening asks
// api/cripta.php "info" {npc} and the panel's entry button sends "entrar"
// {npc}. Offline both hand the panel the sample crypt (Muestras::cripta)
// and send nothing. A refusal's text ("No se pudo") goes to the panel's
// notice line and its record stays. A granted entry hides the panel, plays
// "abrir" and tells on the status line how many kills open the stairs (the
// move into the crypt comes with the snapshots). One entry at a time: the
// button stays inert until the answer. Main thread only; lives as long as
// one load of the scene.
#pragma once
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Cripta;
class Mundo;

class CriptaMundo {
public:
    static constexpr const char* NOMBRE = "cripta";
    static constexpr const char* ENDPOINT = "api/cripta.php";
    static constexpr const char* ADENTRO = "¡Adentro de la Cripta! Maten %d entre todos para abrir la escalera.";

    explicit CriptaMundo(Mundo& m);

    void abrir_cripta(const std::string& npc);
    // "info" or "entrar".
    void cripta_pedido(const std::string& accion);

    Cripta* panel() const { return _panel; }
    const std::string& npc() const { return _npc; }

private:
    Cripta* _hecho();
    void _entro();

    Mundo& _m;
    Cripta* _panel = nullptr;
    std::string _npc;
    bool _entrando = false;  // an "entrar" is out
};

}  // namespace velmora
