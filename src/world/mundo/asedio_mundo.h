// AsedioMundo: the world scene's part that puts a siege run on every siege
// map (an id beginning "asedio_"). Each world build frees the run of the
// map before; on a siege map it widens the camera, makes a new run with the
// world's terrain, actors and effects, lays out its fort and, online, asks
// the server for the run's plan ("estado" of api/asedio.php), which starts
// it. The run reaches the scene through this part (EscenaAsedio: the hero,
// numbers, chat, camera, effects at actors, the combat target, screenshot,
// status line), and while it is active the combat controller hands the
// player's strikes, powers and potions to it (en_pelea, through the actors
// part's asedio()). The siege HUD (AsedioHud, node "asedio_hud") is made on
// the first siege map and kept: each new run is attached to it, and a map
// without a siege hides it; its "Mejoras" and the run's end (the summary)
// go to the siege panel's part (AsedioPedidos). The tip "c_asedio_dentro"
// is gated on every siege map. Main thread only.
#pragma once
#include <string>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/asedio/escena_asedio.h"

namespace velmora {

class Asedio;
class AsedioHud;
class Mundo;

class AsedioMundo : public EscenaAsedio, public motor::ConVida {
public:
    static constexpr float DIST_EXTRA = 12.0f;  // more camera distance on siege maps
    static constexpr float DIST_MIN = 17.0f;

    explicit AsedioMundo(Mundo& m);
    ~AsedioMundo() override;

    static bool es_asedio(const std::string& mapa_id) { return mapa_id.rfind("asedio_", 0) == 0; }

    // Every world build, after the special places and the actors.
    void armar(const motor::Valor& mapa);
    // The run of this map (null on other maps).
    Asedio* asedio() const;
    // A run exists and is active: the player's fight goes to it.
    bool en_pelea() const;
    // The siege HUD (null before the first siege map).
    AsedioHud* hud() const { return _hud; }

    // ---- EscenaAsedio
    bool hay_heroe() const override;
    glm::vec3 pos_heroe() const override;
    void heroe_animar(const std::string& clip) override;
    void heroe_golpeado() override;
    void numero(glm::vec3 donde, const std::string& texto, bool critico, const std::string& tipo) override;
    void chat(const std::string& linea) override;
    void sacudir(double fuerza) override;
    void efecto_en(std::int64_t id, std::string_view tipo) override;
    void poder_en(std::int64_t id, std::string_view poder, std::string_view tipo) override;
    void aviso(const std::string& texto) override;
    std::string motivo(const motor::Valor& respuesta, const std::string& respaldo) const override;
    void sacar_foto() override;
    std::int64_t blanco() const override;
    void soltar() override;
    void poner_inventario(const motor::Valor& items) override;
    std::optional<glm::vec3> camara() const override;
    bool realista() const override;
    void sumar_tapa(glm::vec3 pie, float radio, float alto) override;

private:
    void _pedir_estado();

    void _poner_hud(Asedio* a);

    Mundo& _m;
    motor::Ref<Asedio> _asedio;
    AsedioHud* _hud = nullptr;
};

}  // namespace velmora
