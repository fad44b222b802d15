// Four-legged beasts: a spine of pelvis, mid back (the saddle bone), chest,
// neck and head, a three-bone tail and three-bone legs planted by a two-bone
// solve, with wings for the dragons and plates along the back for the
// spined ones.
#include <array>
#include <cmath>

#include "generador/modelos/criaturas_detalle.h"

namespace gen::modelos::detalle_criaturas {

namespace {

// Indices into the Obra's rig. The wing entries stay 0 on a wingless beast, which is a valid bone
// index, so test the species' alas before using them.
struct Huesos4 {
    int pelvis, lomo, pecho, cuello, cabeza, hocico;
    std::array<int, 3> cola;
    std::array<std::array<int, 4>, 4> pata;  // FL, FR, HL, HR: upper, lower, foot, toe
    std::array<std::array<int, 3>, 2> ala{};  // L, R
};

// A beast's pose: the body's offset and turn, bends, and each foot's mark.
struct Pose4 {
    // Offsets are in metres and turns in degrees. A positive pitch, lomo, cuello or cabeza tips
    // the front end down, a positive cola lowers the tail, and a positive ala brings the wings
    // down.
    glm::vec3 raiz{0.0f};
    float pitch = 0, roll = 0, yaw = 0;
    float lomo = 0, cuello = 0, cabeza = 0, cabeza_y = 0, cola = 0, cola_y = 0;
    std::array<glm::vec3, 4> pie{};    // foot offsets from rest, model space
    std::array<bool, 4> suelto{};      // leg follows the body instead of its mark
    float ala = 0;                     // wing beat, -1 .. 1
};

// Refers to the Obra instead of owning it, so it must not outlive it. cuadrupedo fills h and pie0
// while adding bones, and they have to be complete before a_pose runs.
struct Bestia {
    Obra& o;
    Huesos4 h;
    std::array<glm::vec3, 4> pie0;  // rest foot joints
};

// Turns the few numbers of a Pose4 into a full rig pose. Body, back, neck, tail and wings are set
// directly; the legs are solved last, because their hips hang from the pelvis and chest and have
// to be where those bones ended up.
Pose a_pose(const Bestia& b, const Pose4& q) {
    const Rig& r = b.o.rig;
    Pose p = r.reposo();
    p.raiz = q.raiz;
    // The x turn is negated because the beast faces -z: a negative turn about +x lowers the nose.
    const glm::quat cuerpo = euler(-q.pitch, q.yaw, q.roll);
    p.local[static_cast<std::size_t>(b.h.pelvis)] = cuerpo;
    // The back's bend is shared equally by the mid back and the chest, so the spine curves instead
    // of folding at one joint. The sideways look is split the same way between neck and head: 35
    // degrees become 17.5 at each.
    p.local[static_cast<std::size_t>(b.h.lomo)] = euler(-q.lomo * 0.5f, 0, 0);
    p.local[static_cast<std::size_t>(b.h.pecho)] = euler(-q.lomo * 0.5f, 0, 0);
    p.local[static_cast<std::size_t>(b.h.cuello)] = euler(-q.cuello, q.cabeza_y * 0.5f, 0);
    p.local[static_cast<std::size_t>(b.h.cabeza)] = euler(-q.cabeza, q.cabeza_y * 0.5f, 0);
    // All three joints get the same bend and each inherits its parent's, so it adds up: a cola of
    // 12 leaves the last bone turned 36 degrees.
    for (int i = 0; i < 3; ++i) p.local[static_cast<std::size_t>(b.h.cola[static_cast<std::size_t>(i)])] = euler(q.cola, q.cola_y, 0);
    if (b.o.s.alas)
        for (int l = 0; l < 2; ++l) {
            const float sx = l == 0 ? -1.0f : 1.0f;
            // The sign follows the side so that both wings move together. The outer joint adds to
            // the inner one: with ala at 1 the first segment drops 35 degrees and the second 60.
            p.local[static_cast<std::size_t>(b.h.ala[static_cast<std::size_t>(l)][0])] = euler(0, 0, -sx * 35.0f * q.ala);
            p.local[static_cast<std::size_t>(b.h.ala[static_cast<std::size_t>(l)][1])] = euler(0, 0, -sx * 25.0f * q.ala);
        }
    // Taken after the trunk is posed and before the legs are; a trunk bone changed below this line
    // would leave the feet off their marks.
    const PoseGlobal g = r.globales(p);
    const glm::quat gp = g.giro[static_cast<std::size_t>(b.h.pelvis)];
    for (int k = 0; k < 4; ++k) {
        const auto u = static_cast<std::size_t>(k);
        const auto& pa = b.h.pata[u];
        // A planted foot's target is in model space and ignores the body's motion. That lets the
        // trunk sink, sway or breathe while the feet stay where they are.
        glm::vec3 objetivo = b.pie0[u] + q.pie[u];
        if (q.suelto[u]) {
            // The leg keeps its rest shape against the body.
            const int raiz_pata = r.hueso(pa[0]).padre;
            const glm::vec3 rel = b.pie0[u] - r.hueso(raiz_pata).pos;
            // The offset from the parent bone is measured at rest and then carried by that bone's
            // present position and turn. The extra q.pie is added in model axes, not in the
            // body's.
            objetivo = g.pos[static_cast<std::size_t>(raiz_pata)] + g.giro[static_cast<std::size_t>(raiz_pata)] * rel + q.pie[u];
        }
        const bool delantera = k < 2;
        // Forelegs bend backwards (+z) and hind legs forwards (-z), the same sides to which
        // cuadrupedo shifts the middle joints at rest. The pole turns with the pelvis so that the
        // bend follows a leaning body.
        const glm::vec3 polo = gp * glm::vec3(0, 0, delantera ? 1.0f : -1.0f);
        resolver_cadena(r, p, pa[0], pa[1], pa[2], objetivo, polo, glm::vec3(0, 0, delantera ? 1.0f : -1.0f),
                        q.suelto[u] ? g.giro[static_cast<std::size_t>(r.hueso(pa[0]).padre)] : glm::quat(1, 0, 0, 0));
    }
    return p;
}

// Walking cycle: each foot slides back on the ground for its stance, then swings.
Pose4 andar(const Bestia& b, float t, float T, float apoyo, float v, const std::array<float, 4>& fase, float alzada,
            float galope) {
    Pose4 q;
    // The ground the body covers during one foot's stance. Sliding the foot back by exactly this
    // much in that time makes it move at v against the body, so it stands still on the ground when
    // the figure moves at v.
    const float D = v * apoyo * T;
    for (int k = 0; k < 4; ++k) {
        // A foot with phase p lands when t / T reaches 1 - p; phase 0 lands at the start of the
        // clip.
        const float f = std::fmod(t / T + fase[static_cast<std::size_t>(k)], 1.0f);
        float z, y = 0;
        if (f < apoyo) {
            // Stance runs from D / 2 ahead (-z) to D / 2 behind, at constant speed.
            z = -D * 0.5f + D * f / apoyo;
        } else {
            const float u = (f - apoyo) / (1.0f - apoyo);
            // The swing brings the foot forward over the same stretch. The sine lift is zero at
            // lift-off and at landing and reaches alzada halfway, so the height joins the stance
            // without a step.
            z = D * 0.5f - D * suave(u);
            y = alzada * std::sin(PI * u);
        }
        q.pie[static_cast<std::size_t>(k)] = {0, y, z};
    }
    // Every motion below uses w or 2w, whole numbers of waves per cycle, so the end of the clip
    // meets its start.
    const float w = 2.0f * PI * t / T;
    // The body only sinks below its rest height, which keeps the planted feet within reach. At
    // full gallop the drop goes from 0.02 to 0.12 of the height, twice per cycle.
    q.raiz = {0, -0.02f * b.o.s.alto - galope * 0.05f * b.o.s.alto * (1 + std::cos(2 * w)), 0};
    q.pitch = galope * 6.0f * std::sin(w);
    q.lomo = galope * 8.0f * std::sin(w);
    // The side-to-side roll belongs to the walk and fades out as galope nears 1, where pitch and
    // back bend take over.
    q.roll = (1 - galope) * 2.0f * std::sin(w);
    q.cabeza = -3.0f * std::sin(2 * w) - galope * 6.0f;
    q.cola = 10.0f + 6.0f * std::sin(2 * w);
    q.cola_y = 8.0f * std::sin(w);
    q.ala = 0.2f * std::sin(2 * w);
    return q;
}

Pose4 mezclar4(const Pose4& a, const Pose4& b, float t) {
    // The suelto flags cannot be blended, so they come from the nearer pose and switch halfway.
    // The other fields are blended below; a new number in Pose4 needs its own line here or it
    // would jump at the middle too.
    Pose4 r = t < 0.5f ? a : b;
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    r.raiz = glm::mix(a.raiz, b.raiz, t);
    r.pitch = m(a.pitch, b.pitch);
    r.roll = m(a.roll, b.roll);
    r.yaw = m(a.yaw, b.yaw);
    r.lomo = m(a.lomo, b.lomo);
    r.cuello = m(a.cuello, b.cuello);
    r.cabeza = m(a.cabeza, b.cabeza);
    r.cabeza_y = m(a.cabeza_y, b.cabeza_y);
    r.cola = m(a.cola, b.cola);
    r.cola_y = m(a.cola_y, b.cola_y);
    r.ala = m(a.ala, b.ala);
    for (std::size_t k = 0; k < 4; ++k) r.pie[k] = glm::mix(a.pie[k], b.pie[k], t);
    return r;
}

using Claves4 = std::vector<std::pair<float, Pose4>>;
// Samples a list of timed poses. It must not be empty and its times must rise; before the first
// key and after the last, the end pose is held.
Pose4 en(const Claves4& k, float t) {
    if (t <= k.front().first) return k.front().second;
    if (t >= k.back().first) return k.back().second;
    std::size_t i = 1;
    while (i < k.size() && k[i].first < t) ++i;
    // The search stops at the first key not earlier than t, so k[i - 1] lies strictly before it
    // and the divisor is above zero. For golpe at t = 0.4, between keys 0.3 and 0.5, suave gets
    // 0.5.
    return mezclar4(k[i - 1].second, k[i].second, suave((t - k[i - 1].first) / (k[i].first - k[i - 1].first)));
}

// Samples every clip from the finished rig into the scene. The bones must be oriented and pie0
// filled beforehand, and it has to run before terminar gives the scene away.
void clips(Bestia& b) {
    const auto& s = b.o.s;
    const float H = s.alto, L = s.largo;
    const float pierna = H * 0.9f;
    auto ciclo = [&](const char* nombre, float v, float apoyo, float T, const std::array<float, 4>& fase, float alz,
                     float galope) {
        // Shortens the cycle so that a stance never covers more than 1.1 leg lengths, keeping the
        // feet in reach at the same speed. With H = 0.6 the leg counts as 0.54 m, so the walk's T
        // falls from 1.0 to about 0.6 s and the stance covers 0.594 m.
        T = std::min(T, 1.1f * pierna / (v * apoyo));
        b.o.e.clips.push_back(b.o.clip(nombre, T, [&](float t) { return a_pose(b, andar(b, t, T, apoyo, v, fase, alz, galope)); }));
    };
    // The phases space the landings a quarter cycle apart: left hind at 0, right fore at 0.25,
    // right hind at 0.5, left fore at 0.75. The speeds of this clip and of correr equal those of
    // CICLO_CAMINAR and CICLO_CORRER.
    ciclo("caminar", 1.6f, 0.62f, 1.0f, {0.25f, 0.75f, 0.0f, 0.5f}, 0.12f * H, 0.0f);
    // A gallop: each pair lands a tenth of a cycle apart, the front pair half a cycle from the
    // hind one. With each foot down for 0.3 of the cycle, all four are off the ground twice per
    // cycle.
    ciclo("correr", 5.2f, 0.3f, 0.5f, {0.5f, 0.6f, 0.0f, 0.1f}, 0.2f * H, 1.0f);
    // Diagonal legs share a phase and paddle together.
    ciclo("nadar", 1.2f, 0.5f, 0.9f, {0.0f, 0.5f, 0.5f, 0.0f}, 0.15f * H, 0.3f);
    // mira is how much the beast looks around: 0 just breathes, while 1 swings the head 35 degrees
    // to each side and widens the tail's sway from 6 to 26 degrees.
    auto reposo = [&](const char* nombre, float T, float mira) {
        b.o.e.clips.push_back(b.o.clip(nombre, T, [&, T, mira](float t) {
            Pose4 q;
            const float w = 2 * PI * t / T;
            q.raiz.y = -0.01f * H * (1 + std::sin(w));
            q.lomo = 1.5f * std::sin(w);
            q.cabeza = 4.0f * std::sin(w) - mira * 8.0f;
            q.cabeza_y = mira * 35.0f * std::sin(w);
            q.cola = 12.0f;
            q.cola_y = (6.0f + 20.0f * mira) * std::sin(2 * w);
            q.ala = 0.1f * std::sin(w);
            return a_pose(b, q);
        }, 12.0f));
    };
    reposo("reposo", 3.0f, 0.0f);
    reposo("reposo2", 4.0f, 1.0f);
    // The neutral pose that the one-shot clips start from. Its tail bend equals the idles', so the
    // tail does not jump when an action begins.
    Pose4 quieto;
    quieto.cola = 12.0f;
    Pose4 carga = quieto, muerde = quieto, alza = quieto, golpea = quieto, duele = quieto, cae = quieto, agacha = quieto,
          vuela = quieto;
    // The wind-up shifts the weight back (+z) and the bite throws it forward, 0.2 of the body
    // length from one to the other. The neck rises by as much as the head dips, so the muzzle
    // stays level before the strike.
    carga.raiz = {0, -0.08f * H, 0.08f * L};
    carga.cabeza = 10;
    carga.cuello = -10;
    carga.ala = -0.6f;
    muerde.raiz = {0, -0.04f * H, -0.12f * L};
    muerde.pitch = 6;
    muerde.cabeza = 25;
    muerde.cuello = 15;
    muerde.ala = 0.8f;
    b.o.e.clips.push_back(b.o.clip("golpe", 1.0f, [&](float t) {
        // Giving the same pose at two successive keys holds it: the bite stays from 0.5 to 0.65 s.
        return a_pose(b, en({{0.0f, quieto}, {0.3f, carga}, {0.5f, muerde}, {0.65f, muerde}, {1.0f, quieto}}, t));
    }));
    alza.pitch = -28;
    alza.raiz = {0, 0.05f * H, 0.1f * L};
    // The forelegs are loose so that they rise with the rearing body; the hind feet stay on their
    // marks and carry it.
    alza.suelto = {true, true, false, false};
    alza.cabeza = -15;
    alza.ala = 1.0f;
    // Copying alza keeps its wings and loose forelegs, so the flags do not change in the middle of
    // the strike.
    golpea = alza;
    golpea.pitch = 4;
    golpea.raiz = {0, -0.05f * H, -0.1f * L};
    golpea.pie[0] = golpea.pie[1] = {0, 0.0f, -0.1f * L};
    golpea.suelto = {true, true, false, false};
    golpea.cabeza = 20;
    b.o.e.clips.push_back(b.o.clip("golpe2", 1.1f, [&](float t) {
        return a_pose(b, en({{0.0f, quieto}, {0.35f, alza}, {0.6f, golpea}, {0.75f, golpea}, {1.1f, quieto}}, t));
    }));
    duele.raiz = {0, -0.03f * H, 0.06f * L};
    duele.cabeza = -20;
    duele.cuello = -12;
    duele.cola = -10;
    b.o.e.clips.push_back(b.o.clip("dolor", 0.6f, [&](float t) {
        return a_pose(b, en({{0.0f, quieto}, {0.15f, duele}, {0.6f, quieto}}, t));
    }));
    cae.roll = 88;
    cae.raiz = {0.35f * H, -0.55f * H, 0};
    // The body rolls onto its side while moving sideways and down. All legs are loose, because
    // planted feet would stay on their marks and stretch the legs away from the fallen body.
    cae.suelto = {true, true, true, true};
    cae.cabeza = -10;
    cae.cola = 0;
    cae.ala = -0.3f;
    Pose4 tambalea = quieto;
    tambalea.roll = 12;
    tambalea.raiz = {0, -0.1f * H, 0};
    b.o.e.clips.push_back(b.o.clip("morir", 1.4f, [&](float t) {
        // Ends on cae, not on quieto, so the last frame leaves the beast lying down.
        return a_pose(b, en({{0.0f, quieto}, {0.4f, tambalea}, {1.0f, cae}, {1.4f, cae}}, t));
    }));
    agacha.raiz = {0, -0.15f * H, 0};
    vuela.raiz = {0, 0.4f * H, -0.3f * L};
    vuela.pitch = -8;
    // Loose feet already rise with the body; this offset comes on top and folds the legs up and
    // forward during the leap.
    for (auto& p : vuela.pie) p = {0, 0.4f * H, -0.3f * L};
    vuela.suelto = {true, true, true, true};
    vuela.ala = 1.0f;
    b.o.e.clips.push_back(b.o.clip("saltar", 1.0f, [&](float t) {
        // The same crouch serves for the take-off and for the landing.
        return a_pose(b, en({{0.0f, quieto}, {0.25f, agacha}, {0.5f, vuela}, {0.75f, agacha}, {1.0f, quieto}}, t));
    }));
}

}  // namespace

// Builds the beast in a fixed order: bones with each parent before its children, orientation, body
// shapes placed from the bones' rest positions, clips, and meshing last. Almost every size is a
// share of length, height or head radius, so one recipe serves small and large species.
EscenaGlb cuadrupedo(const Especie& s) {
    Obra o(s);
    Bestia b{o, {}, {}};
    Rig& r = o.rig;
    // w is roughly half the trunk's width. With the default species (L = 1, H = 0.6, grosor 1), w
    // is 0.16, cuerpo_r is 0.18 and the spine lies at 0.564, a little under the back's height.
    const float L = s.largo, H = s.alto, w = 0.13f * L * s.grosor + 0.05f * H;
    const float cuerpo_r = std::max(0.1f * H, 0.18f * L * s.grosor);  // half the body's depth
    const float lomo_y = H - cuerpo_r * 0.2f;
    auto& h = b.h;
    h.pelvis = r.agregar("Pelvis", -1, {0, lomo_y, 0.38f * L});
    h.lomo = r.agregar(s.silla, h.pelvis, {0, lomo_y + 0.02f * L, 0.0f});
    h.pecho = r.agregar("Chest", h.lomo, {0, lomo_y + 0.03f * L, -0.36f * L});
    h.cuello = r.agregar("Neck", h.pecho, {0, lomo_y + 0.06f * L, -0.48f * L});
    // cuello_largo overrides cuello_alto and uses the fully upright direction. Blending and then
    // normalising keeps the neck exactly s.cuello long at any slope.
    const glm::vec3 dc = s.cuello_largo ? glm::normalize(glm::vec3(0, 0.95f, -0.3f))
                                        : glm::normalize(glm::mix(glm::vec3(0, 0.55f, -0.83f), glm::vec3(0, 0.95f, -0.3f), s.cuello_alto));
    const glm::vec3 pc = r.hueso(h.cuello).pos + dc * s.cuello;
    h.cabeza = r.agregar("Head", h.cuello, pc);
    h.hocico = r.agregar("Head_End", h.cabeza, pc + glm::vec3(0, -0.25f * s.cabeza, -2.0f * s.cabeza * s.hocico));
    glm::vec3 pt = r.hueso(h.pelvis).pos + glm::vec3(0, 0.0f, 0.12f * L);
    int padre = h.pelvis;
    for (int i = 0; i < 3; ++i) {
        h.cola[static_cast<std::size_t>(i)] = padre = r.agregar("Tail_" + std::to_string(i + 1), padre, pt);
        // A hair tail hangs steeply, the others slope out behind; each of the three bones takes a
        // third of the length.
        pt += glm::normalize(s.crin ? glm::vec3(0, -0.85f, 0.45f) : glm::vec3(0, -0.5f, 0.8f)) * (s.cola / 3.0f);
    }
    // Has to be added straight after the third tail bone: the tail shapes and plates below find
    // the tip as hb + 1.
    r.agregar("Tail_End", padre, pt);
    static const char* NOMBRE[4] = {"Front_L", "Front_R", "Hind_L", "Hind_R"};
    // The order is left fore, right fore, left hind, right hind. The phases in clips, the suelto
    // flags and the tests on k < 2 all count on it.
    for (int k = 0; k < 4; ++k) {
        const auto u = static_cast<std::size_t>(k);
        const bool del = k < 2;
        const float sx = (k % 2 == 0) ? -1.0f : 1.0f;
        const float z = del ? -0.36f * L : 0.36f * L;
        const int raiz_pata = del ? h.pecho : h.pelvis;
        const glm::vec3 cadera(sx * w * 0.75f, lomo_y - cuerpo_r * 0.6f, z);
        const glm::vec3 pie(sx * w * 0.75f, 0.04f * H, z + (del ? 0.0f : 0.02f * L));
        // The middle joint is moved off the straight line from hip to foot, backwards in front and
        // forwards behind, so the rest leg is already bent the way a_pose bends it.
        const glm::vec3 rodilla = glm::mix(cadera, pie, 0.5f) + glm::vec3(0, 0, del ? 0.04f * H : -0.06f * H);
        const std::string n = NOMBRE[k];
        h.pata[u][0] = r.agregar(n + "_1", raiz_pata, cadera);
        h.pata[u][1] = r.agregar(n + "_2", h.pata[u][0], rodilla);
        h.pata[u][2] = r.agregar(n + "_3", h.pata[u][1], pie);
        h.pata[u][3] = r.agregar(n + "_4", h.pata[u][2], pie + glm::vec3(0, -0.03f * H, -0.1f * H));
        b.pie0[u] = pie;
    }
    if (s.alas)
        for (int l = 0; l < 2; ++l) {
            const float sx = l == 0 ? -1.0f : 1.0f;
            // The wings hang from the chest and ride on its motion. a_pose turns the first two
            // bones of each; the third marks the end of the outer segment.
            const glm::vec3 a0(sx * w * 0.6f, lomo_y + cuerpo_r * 0.7f, -0.25f * L);
            const glm::vec3 a1 = a0 + glm::vec3(sx * 0.55f * L, 0.3f * L, 0.1f * L);
            const glm::vec3 a2 = a1 + glm::vec3(sx * 0.6f * L, -0.15f * L, 0.25f * L);
            auto& al = h.ala[static_cast<std::size_t>(l)];
            al[0] = r.agregar(std::string("Wing_") + (l ? "R" : "L") + "_1", h.pecho, a0);
            al[1] = r.agregar(std::string("Wing_") + (l ? "R" : "L") + "_2", al[0], a1);
            al[2] = r.agregar(std::string("Wing_") + (l ? "R" : "L") + "_3", al[1], a2);
        }
    // terminar orients the rig as well, but the clips are sampled before that and need it done
    // here.
    r.orientar();

    // Body.
    Cuerpo& c = o.cuerpo;
    const glm::vec3 pe = o.P(h.pelvis), lo = o.P(h.lomo), ch = o.P(h.pecho), cu = o.P(h.cuello), ca = o.P(h.cabeza),
                    ho = o.P(h.hocico);
    c.elipsoide(pe + glm::vec3(0, -0.2f * cuerpo_r, 0.02f * L), glm::vec3(w * 0.95f, cuerpo_r * 0.95f, 0.24f * L), h.pelvis,
                o.m_cuerpo, 0.08f * L);
    c.elipsoide(lo + glm::vec3(0, -0.25f * cuerpo_r, 0), glm::vec3(w, cuerpo_r, 0.3f * L), h.lomo, o.m_cuerpo, 0.1f * L);
    c.elipsoide(ch + glm::vec3(0, -0.2f * cuerpo_r, 0), glm::vec3(w * 1.08f, cuerpo_r * 1.1f, 0.22f * L), h.pecho,
                o.m_cuerpo, 0.1f * L);
    // The belly in the marking colour. It is narrower than the trunk but reaches 1.35 cuerpo_r
    // below the spine against the trunk's 1.25, so it shows underneath and not on the flanks.
    c.elipsoide(lo + glm::vec3(0, -0.9f * cuerpo_r, -0.05f * L), glm::vec3(w * 0.8f, cuerpo_r * 0.45f, 0.32f * L), h.lomo,
                o.m_marca, 0.05f * L)
        .sobre = 0.01f * L;
    if (s.joroba)
        c.elipsoide(lo + glm::vec3(0, cuerpo_r * 0.8f, 0), glm::vec3(w * 0.7f, cuerpo_r * 0.7f, 0.16f * L), h.lomo,
                    o.m_cuerpo, 0.08f * L);
    c.capsula(cu + glm::vec3(0, -0.1f * cuerpo_r, 0), ca, cuerpo_r * 0.62f, s.cabeza * 0.75f, h.cuello, o.m_cuerpo,
              0.08f * L)
        .hueso_b = h.cabeza;
    if (s.melena)
        c.elipsoide(glm::mix(cu, ca, 0.4f), glm::vec3(w * 1.25f, cuerpo_r * 1.05f, s.cuello * 0.7f + s.cabeza), h.cuello,
                    o.m_marca, 0.05f * L)
            .sobre = 0.02f * L;
    if (s.crin) {
        // A crest mane standing along the top of the neck, from the poll to the withers, and a forelock.
        const glm::vec3 eje = glm::normalize(ca - cu);
        // The double cross product is the part of "up" that is perpendicular to the neck. The next
        // line picks its sign so that the mane stands on the upper side whatever the slope. It
        // needs a neck longer than zero, or the axis has no direction.
        const glm::vec3 alto_cuello = glm::normalize(glm::cross(glm::cross(eje, glm::vec3(0, 1, 0)), eje)) * -1.0f;
        const glm::vec3 arriba_cuello = alto_cuello.y < 0.0f ? -alto_cuello : alto_cuello;
        const glm::quat q = entre_dirs(glm::vec3(0, 0, -1), eje);
        const float largo_cuello = glm::length(ca - cu);
        for (int i = 0; i < 6; ++i) {
            const float t = static_cast<float>(i) / 5.0f;
            // Repeats the neck capsule's taper so that the tufts sit on its surface; change both
            // together. Their centres are about 0.17 of the neck apart and each is 0.26 long, so
            // they overlap into one crest.
            const float radio = glm::mix(cuerpo_r * 0.62f, s.cabeza * 0.75f, t);
            const glm::vec3 centro = glm::mix(cu + glm::vec3(0, 0.12f * cuerpo_r, 0.06f * L), ca, 0.1f + 0.85f * t) + arriba_cuello * (radio * 0.92f);
            c.elipsoide(centro, glm::vec3(0.045f * L * 0.4f + 0.02f, 0.1f * s.cabeza + 0.045f, largo_cuello * 0.13f), h.cuello, o.m_marca,
                        0.02f * L, q)
                .sobre = 0.015f * L;
        }
        c.elipsoide(ca + glm::vec3(0, 0.75f * s.cabeza, -0.45f * s.cabeza), glm::vec3(0.35f, 0.3f, 0.5f) * s.cabeza, h.cabeza, o.m_marca,
                    0.02f * L)
            .sobre = 0.01f * L;
    }
    c.elipsoide(ca, glm::vec3(s.cabeza * 0.85f, s.cabeza * 0.9f, s.cabeza * 1.05f), h.cabeza, o.m_cuerpo, 0.04f * L);
    c.capsula(ca + glm::vec3(0, -0.2f * s.cabeza, -0.3f * s.cabeza), ho, s.cabeza * 0.62f, s.cabeza * 0.42f, h.cabeza,
              o.m_cuerpo, 0.04f * L);
    c.elipsoide(ho + glm::vec3(0, 0.05f * s.cabeza, 0), glm::vec3(s.cabeza * 0.3f), h.cabeza, o.m_cuerno, 0.01f * L)
        .sobre = 0.005f;
    o.ojos(h.cabeza, ca + glm::vec3(0, 0.18f * s.cabeza, 0), s.cabeza * 0.2f, s.cabeza * 0.62f, s.cabeza * 0.68f);
    const glm::vec3 arriba = ca + glm::vec3(0, s.cabeza * 0.8f, 0.25f * s.cabeza);
    for (float sx : {-1.0f, 1.0f}) {
        if (s.orejas) {
            // Long ears reach 1.8 head radii above their base point, ordinary ones 0.54.
            const float lo_or = s.orejas_largas ? 3.0f : 0.9f;
            c.capsula(arriba + glm::vec3(sx * 0.45f * s.cabeza, -0.1f * s.cabeza, 0),
                      arriba + glm::vec3(sx * 0.7f * s.cabeza, lo_or * s.cabeza * 0.6f, 0.2f * s.cabeza),
                      s.cabeza * 0.22f, s.cabeza * 0.06f, h.cabeza, o.m_cuerpo, 0.02f * L);
        }
        if (s.cuernos) {
            const glm::vec3 c0 = arriba + glm::vec3(sx * 0.5f * s.cabeza, -0.2f * s.cabeza, 0);
            const glm::vec3 c1 = c0 + glm::vec3(sx * 0.8f * s.cabeza, 0.3f * s.cabeza, -0.2f * s.cabeza);
            // Two pieces make the curve: the first goes mostly outwards, the second up and
            // forward. They share the radius at the joint so that no step shows.
            c.capsula(c0, c1, s.cabeza * 0.2f, s.cabeza * 0.14f, h.cabeza, o.m_cuerno, 0.01f * L);
            c.capsula(c1, c1 + glm::vec3(sx * 0.1f, 0.7f, -0.4f) * s.cabeza, s.cabeza * 0.14f, s.cabeza * 0.03f, h.cabeza,
                      o.m_cuerno, 0.01f * L);
        }
        if (s.astas) {
            const glm::vec3 a0 = arriba + glm::vec3(sx * 0.35f * s.cabeza, 0, 0);
            const glm::vec3 a1 = a0 + glm::vec3(sx * 0.9f, 2.2f, 0.6f) * s.cabeza;
            c.capsula(a0, a1, s.cabeza * 0.1f, s.cabeza * 0.06f, h.cabeza, o.m_cuerno, 0.01f * L);
            // Three tines branch off the beam, the last at its very tip, which forks the end.
            for (float t : {0.35f, 0.65f, 1.0f})
                c.capsula(glm::mix(a0, a1, t), glm::mix(a0, a1, t) + glm::vec3(sx * 0.5f, 0.5f, -0.4f) * s.cabeza,
                          s.cabeza * 0.06f, s.cabeza * 0.03f, h.cabeza, o.m_cuerno, 0.005f * L);
        }
        if (s.colmillos)
            c.capsula(ho + glm::vec3(sx * 0.3f * s.cabeza, -0.1f * s.cabeza, 0.2f * s.cabeza),
                      ho + glm::vec3(sx * 0.45f * s.cabeza, 0.35f * s.cabeza, -0.15f * s.cabeza), s.cabeza * 0.09f,
                      s.cabeza * 0.02f, h.cabeza, o.m_cuerno, 0.005f * L);
    }
    // An upright spike on the muzzle in the horn material, narrowing from 0.28 to 0.03 head radii.
    if (s.trompa)
        c.capsula(ho + glm::vec3(0, 0.25f * s.cabeza, 0.3f * s.cabeza), ho + glm::vec3(0, 1.1f * s.cabeza, -0.1f * s.cabeza),
                  s.cabeza * 0.28f, s.cabeza * 0.03f, h.cabeza, o.m_cuerno, 0.01f * L);
    for (int i = 0; i < 3; ++i) {
        const int hb = h.cola[static_cast<std::size_t>(i)];
        const glm::vec3 a = o.P(hb), bb = i < 2 ? o.P(h.cola[static_cast<std::size_t>(i + 1)]) : o.P(hb + 1);
        if (s.crin) {
            // A hair tail: thin at the dock, full and long below.
            const float r0 = (0.07f + 0.05f * static_cast<float>(i)) * w;
            c.capsula(a, bb, r0, r0 * (i < 2 ? 1.3f : 0.5f), hb, o.m_marca, 0.03f * L);
            continue;
        }
        // Each bone starts close to where the one before ended: 0.25 w narrows to 0.175 w, and the
        // next begins at 0.18 w. A tail longer than 0.6 of the body is made 1.6 times thicker.
        const float r0 = (0.25f - 0.07f * static_cast<float>(i)) * w * (s.cola > 0.6f * L ? 1.6f : 1.0f);
        c.capsula(a, bb, r0, r0 * 0.7f, hb, o.m_cuerpo, 0.03f * L);
    }
    for (int k = 0; k < 4; ++k) {
        const auto& pa = h.pata[static_cast<std::size_t>(k)];
        // Girth counts here as well as inside w, so stout species get legs that thicken faster
        // than their trunk.
        const float gr = w * (k < 2 ? 1.0f : 1.1f) * s.grosor;
        // Starts above the hip joint, inside the trunk, so that no gap opens at the shoulder or
        // haunch.
        c.capsula(o.P(pa[0]) + glm::vec3(0, 0.25f * cuerpo_r, 0), o.P(pa[1]), gr * 0.5f, gr * 0.3f, pa[0], o.m_cuerpo,
                  0.05f * L);
        c.capsula(o.P(pa[1]), o.P(pa[2]), gr * 0.3f, gr * 0.2f, pa[1], o.m_cuerpo, 0.03f * L);
        c.capsula(o.P(pa[2]), o.P(pa[3]), gr * 0.24f, gr * 0.22f, pa[2], s.cascos ? o.m_cuerno : o.m_cuerpo, 0.02f * L);
    }
    if (s.alas)
        for (int l = 0; l < 2; ++l) {
            const auto& al = h.ala[static_cast<std::size_t>(l)];
            for (int sgm = 0; sgm < 2; ++sgm) {
                const glm::vec3 a = o.P(al[static_cast<std::size_t>(sgm)]), bb = o.P(al[static_cast<std::size_t>(sgm + 1)]);
                c.capsula(a, bb, 0.03f * L, 0.015f * L, al[static_cast<std::size_t>(sgm)], o.m_cuerpo, 0.02f * L);
                const glm::vec3 d = bb - a;
                const glm::quat q = entre_dirs(glm::vec3(1, 0, 0), d);
                // The membrane is a flat ellipsoid turned along the segment. Its half length of
                // 0.55 passes both joints a little, so the two halves overlap. The minimum
                // thickness keeps it from slipping between mesh samples: with L = 3 it is 0.12 m
                // thick against a step of 0.0625.
                c.elipsoide(glm::mix(a, bb, 0.5f) + glm::vec3(0, -0.05f * L, 0.25f * L),
                            glm::vec3(glm::length(d) * 0.55f, std::max(0.02f * L, 0.04f), 0.3f * L), al[static_cast<std::size_t>(sgm)],
                            o.m_marca, 0.03f * L, q);
            }
        }
    if (s.espinas) {
        // Plates standing along the top of the neck, the back and the tail (the dragons').
        const glm::vec3 arriba(0, 1, 0);
        // The foot of the plate is sunk 0.3 of its height into the body, so it stays joined on a
        // curved surface.
        auto placa = [&](glm::vec3 base, float alto, int hueso) {
            c.capsula(base - arriba * (0.3f * alto), base + arriba * alto, 0.3f * alto, 0.03f * alto, hueso, o.m_cuerno,
                      0.01f * L);
        };
        for (int i = 0; i < 4; ++i) {
            // Half steps put the plates at 0.125 to 0.875 of the neck, clear of the first back
            // plate, which stands at the chest.
            const float t = (static_cast<float>(i) + 0.5f) / 4.0f;
            const float radio = glm::mix(cuerpo_r * 0.62f, s.cabeza * 0.75f, t);
            placa(glm::mix(cu, ca, t) + arriba * (radio * 0.85f), 0.08f * L * (1.0f - 0.4f * t), h.cuello);
        }
        for (int i = 0; i < 5; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            // Each plate follows the bone that moves its part of the back: t = 0 and 0.25 go to
            // the chest, 0.5 to the mid back, 0.75 and 1 to the pelvis.
            const int hueso = t < 0.35f ? h.pecho : t < 0.7f ? h.lomo : h.pelvis;
            placa(glm::mix(ch, pe, t) + arriba * (cuerpo_r * 0.7f), 0.1f * L, hueso);
        }
        for (int i = 0; i < 3; ++i) {
            const int hb = h.cola[static_cast<std::size_t>(i)];
            const glm::vec3 a = o.P(hb), bb = i < 2 ? o.P(h.cola[static_cast<std::size_t>(i + 1)]) : o.P(hb + 1);
            // The same radius as the tail capsule above; the two must change together or the
            // plates would float or sink.
            const float r0 = (0.25f - 0.07f * static_cast<float>(i)) * w * (s.cola > 0.6f * L ? 1.6f : 1.0f);
            placa(glm::mix(a, bb, 0.5f) + arriba * (r0 * 0.8f), 0.07f * L * (1.0f - 0.25f * static_cast<float>(i)), hb);
        }
    }
    clips(b);
    // The mesh step is a 48th of the longer of length and height, but at least 2 cm: 0.0625 for a
    // 3 m beast, 0.02 for one of half a metre.
    return o.terminar(std::max(0.02f, std::max(L, H) / 48.0f));
}

}  // namespace gen::modelos::detalle_criaturas
