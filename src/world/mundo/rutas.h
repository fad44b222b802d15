// Rutas: where every fixed control of the world scene leads. One table
// (rutas.cpp) holds the action buttons' ids, the side-menu ids (also those
// of the zoom buttons, of the developer switches --<menu id> and of the
// scripted presses "m:<menu id>") and the hotkeys. Each entry either sends
// an action to the combat controller (Mundo::accion), runs the camera's own
// step (next mode, zoom), or reaches a panel's opener through
// Paneles::abrir(panel, {id, npc, solapa}): the panel is named as its node,
// `npc` is the menu's virtual NPC id ("v_market", "v_cripta", "v_asedio",
// "v_mounts") or the nearest map NPC of the feature's `type` (what talking to
// it opens: "quests", "events", "bless", "pets"), `solapa` the tab
// the entry asks for. The routines of other parts reached from a button
// ("pk", "montar") are openers under those names. A panel whose opener is not
// in the build logs one line naming the id; an id that no entry names does
// nothing and reports nothing.
//
// The scene connects the action buttons, the side menu and the zoom buttons
// here; the input part hands over the keys and the frame loop the scripted
// presses. At the first world build the panel asked for by the developer
// entry switches opens. Main thread only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Mundo;

class Rutas {
public:
    static constexpr float ZOOM = 1.8f;

    // What a table entry does.
    enum class Destino { ACCION, PANEL, CAMARA, ACERCAR, ALEJAR };
    // Where its id comes from.
    enum class Origen { BOTON, MENU };
    struct Entrada {
        Origen origen;
        std::string_view id;
        Destino destino;
        std::string_view objetivo = {};  // the action or the panel name
        std::string_view npc = {};       // a virtual NPC id, or the NPC type to look for
        double radio = 0.0;              // > 0: `npc` is a type looked up within this range
        std::string_view solapa = {};    // the tab the entry opens
    };
    struct Atajo {
        int tecla;
        Origen origen;
        std::string_view id;
    };

    explicit Rutas(Mundo& m);

    // An action button's id ("atacar", "bolsa", ...); false when no entry has it.
    bool boton(const std::string& id);
    // A side-menu id ("ficha", "camara", "acercar", ...); false when no entry has it.
    bool menu(const std::string& id);
    // A hotkey (motor::tecla codes); false when it is no hotkey.
    bool tecla(int codigo);
    // A scripted press: "m:<menu id>" or an action button's id.
    bool apretar(const std::string& a);

    // The id of the map NPC of that `type` (any type when empty; never its
    // `role`, which names who the NPC is) nearest to the hero, closer than
    // `radio` tiles, measured to the NPC's tile corner; the first on a tie;
    // empty when none (or without a hero).
    std::string npc_cerca(const std::string& tipo = {}, double radio = 5.0) const;

    // The tables, for tests and the developer list.
    static const std::vector<Entrada>& entradas();
    static const std::vector<Atajo>& atajos();

private:
    bool _ir(Origen o, const std::string& id);
    void _hacer(const Entrada& e);
    void _al_entrar();

    Mundo& _m;
    bool _entrada_hecha = false;
};

}  // namespace velmora
