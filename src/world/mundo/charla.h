// Charla: what a talk with an NPC tells the server and what comes back. A
// talk reports itself to api/quests.php "talk" {npc} while a talk quest is
// tracked; the answer's `active` becomes the overlay's quest list, the first
// entry of `done` is told (a notice, a chat tip, the camera and view chooser
// for "t_vista", else the tour's voiced tip or an information card; the
// quests panel 0.8 s later for "t_capitana"), and every quest of `favor`
// that is in `active` is announced and, 2 s later, offered as a walk to its
// hunting place. Ids from the server become clip names only when they are
// plain names; a `favor` id absent from `active` is skipped.
//
// The go-there offer waits for a free screen: 1 s while the tour is busy,
// 0.6 s while the dialog or another panel is up (a newer offer, or an
// answer, drops a waiting one), and the frame step takes it down and brings
// it back when another panel opens over it; an information card takes its
// place the same way. Yes starts the quest guidance, no leaves the quest in
// the tracker with a notice. The asker is named as the tour names the NPC's
// role (Consejos::Tutor::nombre_de: "Capitana" for the quest giver), else by
// the role's caption.
//
// Also the town directory ("lugares": its chosen NPC is walked to and
// talked to) and the camera and view chooser ("vistas"). Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;
class LugaresCiudad;
class Vistas;

class Charla {
public:
    static constexpr double ESPERA_TOUR = 1.0;     // s between two looks while the tour is busy
    static constexpr double ESPERA_VENTANA = 0.6;  // s while another window is up
    static constexpr double OFERTA_TRAS = 2.0;     // s from the notice of a new quest to its offer
    static constexpr double MISIONES_TRAS = 0.8;   // s from "t_capitana" to the quests panel

    explicit Charla(Mundo& m);

    // The talk's report: sent online with an id while a talk quest is tracked.
    void mision_hablar(const std::string& npc_id);
    // The answer of "talk" (also reached by tests).
    void respuesta_hablar(const motor::Valor& d, const std::string& npc_id);
    // Offers a walk to the hunting place of a new quest.
    void ofrecer_ir(const motor::Valor& qd, const std::string& npc_id);
    // The town directory, with the current map's NPCs and the hero's place.
    void abrir_lugares();
    // The camera and view chooser.
    void abrir_vistas();
    // An information card takes the place of the offer shown: it is made again
    // 0.6 s later, and then waits for the card to close.
    void ceder_oferta();
    // Every frame: an offer covered by another panel steps down until it closes.
    void cuadro();

    bool preguntando() const { return _preguntando; }
    bool pendiente() const { return !_pendiente.es_nulo(); }

private:
    void _contar_hecha(const motor::Valor& hecha, const std::string& npc_id);
    std::string _quien(const std::string& npc_id) const;
    void _guiar(const motor::Valor& qd);

    Mundo& _m;
    motor::Valor _pendiente;  // the quest of the waiting offer
    std::string _pendiente_npc;
    std::uint64_t _oferta = 0;  // the number of the newest offer
    bool _preguntando = false;
    Vistas* _vistas = nullptr;
    LugaresCiudad* _lugares = nullptr;
};

}  // namespace velmora
