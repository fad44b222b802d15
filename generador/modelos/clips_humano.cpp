/*
 * Builds the animation clips of the human rig. Each moment of a clip is described as a Gesto, in
 * body terms and standard-figure units, and a_pose turns it into bone rotations for the actual
 * rig. Looping clips compute their Gesto from the time with periodic functions, while one-shot
 * clips list key poses that en blends. clips_humanos measures the rig once into a Cx, which the
 * other functions read, and returns the clips in a fixed order. Forward is -z, the left side is -x
 * and angles are in degrees unless a sine or cosine takes them.
 */
#include "generador/modelos/clips_humano.h"

#include <algorithm>
#include <cmath>

#include "generador/modelos/humano.h"

namespace gen::modelos {

namespace {

constexpr float PI = 3.14159265f;

// A pose of the human body by its parts; key poses of a clip are these,
// interpolated part by part, so planted feet stay planted between keys.
struct Gesto {
    // In units of the standard figure, like the ankle offsets; a_pose multiplies both by the rig's
    // size.
    glm::vec3 cadera{0.0f};  // root offset
    float giro = 0, inclina = 0, ladeo = 0;       // hips: yaw, pitch (forward +), roll
    float col_x = 0, col_y = 0, col_z = 0;        // spine bend, spread over three bones
    float cab_x = 0, cab_y = 0, cab_z = 0;        // head
    // Arm and forearm directions are seen from the chest, so they follow the torso when it bends
    // or twists. They need not have length 1, but must not be zero, because they get normalised.
    std::array<glm::vec3, 2> brazo{glm::vec3(-0.2f, -1.0f, 0.05f), glm::vec3(0.2f, -1.0f, 0.05f)};
    std::array<glm::vec3, 2> antebrazo{glm::vec3(-0.12f, -1.0f, -0.18f), glm::vec3(0.12f, -1.0f, -0.18f)};
    std::array<float, 2> muneca{0, 0};            // wrist flex
    std::array<float, 2> cierre{0.35f, 0.35f};    // fingers, 0 open .. 1 fist
    // Used for planted legs only, as is pie_giro. Thigh and shin directions count only when libre
    // is set, and pie_pitch works in both modes.
    std::array<glm::vec3, 2> pie{glm::vec3(0.0f), glm::vec3(0.0f)};  // ankle offsets from rest
    std::array<float, 2> pie_pitch{0, 0};          // toe down +
    std::array<float, 2> pie_giro{0, 0};           // yaw of each foot
    bool libre = false;                            // legs by FK (below) instead of planted
    std::array<glm::vec3, 2> muslo{glm::vec3(0, -1, 0), glm::vec3(0, -1, 0)};
    std::array<glm::vec3, 2> canilla{glm::vec3(0, -1, 0.05f), glm::vec3(0, -1, 0.05f)};
};

Gesto mezclar(const Gesto& a, const Gesto& b, float t) {
    Gesto r = a;
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    auto v = [t](glm::vec3 x, glm::vec3 y) { return glm::mix(x, y, t); };
    r.cadera = v(a.cadera, b.cadera);
    r.giro = m(a.giro, b.giro);
    r.inclina = m(a.inclina, b.inclina);
    r.ladeo = m(a.ladeo, b.ladeo);
    r.col_x = m(a.col_x, b.col_x);
    r.col_y = m(a.col_y, b.col_y);
    r.col_z = m(a.col_z, b.col_z);
    r.cab_x = m(a.cab_x, b.cab_x);
    r.cab_y = m(a.cab_y, b.cab_y);
    r.cab_z = m(a.cab_z, b.cab_z);
    for (std::size_t l = 0; l < 2; ++l) {
        // Normalising first keeps a long vector from outweighing a short one: halfway between
        // (0,-2,0) and (1,0,0) this gives (0.5,-0.5,0), an even diagonal, instead of (0.5,-1,0).
        // Neighbouring keys should not hold exactly opposite directions, since their midpoint is
        // zero and has no direction.
        r.brazo[l] = v(glm::normalize(a.brazo[l]), glm::normalize(b.brazo[l]));
        r.antebrazo[l] = v(glm::normalize(a.antebrazo[l]), glm::normalize(b.antebrazo[l]));
        r.muneca[l] = m(a.muneca[l], b.muneca[l]);
        r.cierre[l] = m(a.cierre[l], b.cierre[l]);
        r.pie[l] = v(a.pie[l], b.pie[l]);
        r.pie_pitch[l] = m(a.pie_pitch[l], b.pie_pitch[l]);
        r.pie_giro[l] = m(a.pie_giro[l], b.pie_giro[l]);
        r.muslo[l] = v(a.muslo[l], b.muslo[l]);
        r.canilla[l] = v(a.canilla[l], b.canilla[l]);
    }
    // A flag cannot be blended, so the legs change mode in one step when the blend reaches half.
    r.libre = t < 0.5f ? a.libre : b.libre;
    return r;
}

// Measurements of one rig, taken at rest and shared by every clip. It keeps a reference, so the
// rig must outlive it.
struct Cx {
    const Rig& r;
    HuesosHumano h;
    float s;                           // the rig's size against the standard figure
    glm::vec3 pie_a_tobillo;           // toe to ankle at rest
    std::array<glm::vec3, 2> tobillo;  // rest ankles
    float cadera_y;                    // rest hip joint height
    float pierna;                      // hip joint to ankle
};

// Direction from a bone to its first child in the rest pose. The search starts after i, so it
// counts on children being stored after their parent; a bone with no child gets straight up.
glm::vec3 dir_reposo(const Rig& r, int i) {
    for (int k = i + 1; k < r.n(); ++k)
        if (r.hueso(k).padre == i) return glm::normalize(r.hueso(k).pos - r.hueso(i).pos);
    return glm::vec3(0, 1, 0);
}

// Shortest rotation that takes a onto b. Both extremes need their own case because the cross
// product vanishes there and cannot be normalised. For equal directions the answer is no rotation.
// For opposite ones any perpendicular axis will do: a = (0,1,0) picks o = (1,0,0), and the half
// turn goes about z.
glm::quat entre(glm::vec3 a, glm::vec3 b) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    const float d = glm::dot(a, b);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.99999f) {
        glm::vec3 o = std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        return glm::angleAxis(3.14159265f, glm::normalize(glm::cross(a, o)));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

// Turns bone i so that it points along `dir` (model space), its twist carried
// from the parent.
void apuntar(const Cx& c, Pose& p, int i, glm::vec3 dir) {
    // Reads the parent's rotation out of the pose being built, so bones must be aimed from the
    // root outwards: hips and spine before the arm, the arm before the forearm. Turning a parent
    // afterwards would swing the child away from its target.
    const glm::quat wp = c.r.giro_padre(p, i);
    const glm::vec3 d0 = wp * dir_reposo(c.r, i);
    const glm::quat w = entre(d0, glm::normalize(dir)) * wp;
    // From model space back to the parent's space, which is what the pose stores; normalising
    // removes rounding drift.
    p.local[static_cast<std::size_t>(i)] = glm::normalize(glm::inverse(wp) * w);
}

// Curls the fingers of one hand, with cierre scaling every joint from 0 (open) to 1 (fist). The
// axis changes sign with the side so that both hands close inwards.
void dedos(const Cx& c, Pose& p, int l, float cierre) {
    const float s = l == DER ? 1.0f : -1.0f;
    const glm::vec3 k = glm::vec3(0, 0, -1) * s;
    // Degrees per joint for a full fist, from the knuckle out. Each finger curls a little more
    // than the one before: the first joint turns 62 * 1.05 = 65.1 degrees on finger 1 and 62 * 1.2
    // = 74.4 on finger 4.
    static const float GRADOS[3] = {62, 78, 42};
    const auto u = static_cast<std::size_t>(l);
    for (int d = 1; d < 5; ++d)
        for (int f = 0; f < 3; ++f)
            p.local[static_cast<std::size_t>(c.h.dedo[u][static_cast<std::size_t>(d)][static_cast<std::size_t>(f)])] =
                eje(k, GRADOS[f] * cierre * (1.0f + 0.05f * static_cast<float>(d)));
    // The thumb, digit 0, rolls about the hand's own direction rather than about the axis of the
    // other fingers.
    const glm::vec3 a = dir_reposo(c.r, c.h.hand[u]);
    static const float PULGAR[3] = {25, 20, 15};
    for (int f = 0; f < 3; ++f)
        p.local[static_cast<std::size_t>(c.h.dedo[u][0][static_cast<std::size_t>(f)])] = eje(a * s, PULGAR[f] * cierre);
}

// Turns a Gesto into bone rotations. The order matters: hips and spine come first because the arms
// are aimed from the chest, and the root's height is settled before the planted legs are solved
// against it.
Pose a_pose(const Cx& c, const Gesto& g) {
    Pose p = c.r.reposo();
    p.raiz = g.cadera * c.s;
    // Pitch is negated because a positive turn about x tips the body towards +z, which is
    // backwards, while a Gesto counts forward as positive. The spine, neck and head below do the
    // same.
    const glm::quat cad = euler(-g.inclina, g.giro, g.ladeo);
    p.local[static_cast<std::size_t>(c.h.hips)] = cad;
    // Each of the three bones takes a third, so a col_x of 30 bends every one by 10 and the back
    // curves instead of folding at one joint.
    const glm::quat col = euler(-g.col_x / 3.0f, g.col_y / 3.0f, g.col_z / 3.0f);
    for (int b : {c.h.spine, c.h.spine1, c.h.spine2}) p.local[static_cast<std::size_t>(b)] = col;
    // The neck takes 40 percent of the head's turn and the head the rest, which adds up to the
    // full angle.
    p.local[static_cast<std::size_t>(c.h.neck)] = euler(-g.cab_x * 0.4f, g.cab_y * 0.4f, g.cab_z * 0.4f);
    p.local[static_cast<std::size_t>(c.h.head)] = euler(-g.cab_x * 0.6f, g.cab_y * 0.6f, g.cab_z * 0.6f);
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        // The chest's rotation includes the hips and all three spine bones. Both segments of the
        // arm use it, so a forearm direction is not relative to the upper arm: changing brazo
        // alone leaves the forearm pointing where it did.
        const glm::quat pecho = c.r.globales(p).giro[static_cast<std::size_t>(c.h.spine2)];
        apuntar(c, p, c.h.arm[u], pecho * g.brazo[u]);
        apuntar(c, p, c.h.forearm[u], pecho * g.antebrazo[u]);
        p.local[static_cast<std::size_t>(c.h.hand[u])] = eje({1, 0, 0}, g.muneca[u]);
        dedos(c, p, l, g.cierre[u]);
    }
    if (!g.libre) {
        // Hips as low as it takes for both feet to reach their marks.
        const PoseGlobal pg = c.r.globales(p);
        // Zero or negative: the hips are only ever lowered here, and the leg that needs the most
        // decides.
        float bajar = 0.0f;
        for (int l = 0; l < 2; ++l) {
            const auto u = static_cast<std::size_t>(l);
            const glm::vec3 T = c.tobillo[u] + g.pie[u] * c.s, H = pg.pos[static_cast<std::size_t>(c.h.upleg[u])];
            // Slightly less than the full leg, so the knee keeps a small bend and the solver is
            // not asked for a perfectly straight chain.
            const float L = c.pierna * 0.997f;
            const glm::vec2 dxz(T.x - H.x, T.z - H.z);
            if (glm::length(T - H) <= L) continue;
            // The highest hip from which this foot can be reached, by Pythagoras. With L = 0.8,
            // the ankle at height 0.1 and 0.3 away horizontally, it is 0.1 + sqrt(0.64 - 0.09) =
            // 0.842; a hip at 0.9 must come down 0.058. A foot farther away than L gives a root of
            // zero and puts the hip level with the ankle.
            const float alto = T.y + std::sqrt(std::max(0.0f, L * L - glm::dot(dxz, dxz)));
            bajar = std::min(bajar, alto - H.y);
        }
        // Moving the root carries both hips along, while the foot targets stay put because they
        // are fixed in model space.
        p.raiz.y += bajar;
    }
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        if (g.libre) {
            // Free legs are aimed from the hips, not the chest, so twisting the spine leaves them
            // alone. The thigh goes first because the shin reads its rotation.
            apuntar(c, p, c.h.upleg[u], cad * g.muslo[u]);
            apuntar(c, p, c.h.leg[u], cad * g.canilla[u]);
            p.local[static_cast<std::size_t>(c.h.foot[u])] = eje({1, 0, 0}, -g.pie_pitch[u]);
            continue;
        }
        // The right-hand factor acts first: the foot is pitched about its own sideways axis and
        // then turned, so a turned foot still rolls over its toe.
        const glm::quat giro_pie = eje({0, 1, 0}, g.pie_giro[u]) * eje({1, 0, 0}, -g.pie_pitch[u]);
        // Forward as the hips see it, so the direction given to the leg solver follows the body
        // when it turns.
        const glm::vec3 polo = cad * glm::vec3(0, 0, -1) + glm::vec3(0, 0, 0);
        resolver_cadena(c.r, p, c.h.upleg[u], c.h.leg[u], c.h.foot[u], c.tobillo[u] + g.pie[u] * c.s, polo,
                        glm::vec3(0, 0, -1), giro_pie);
    }
    return p;
}

using Claves = std::vector<std::pair<float, Gesto>>;

// The pose at time t. Before the first key and after the last one it holds that key, so the list
// must not be empty and its times must rise. Two keys in a row with the same Gesto make a pause.
Gesto en(const Claves& k, float t) {
    if (t <= k.front().first) return k.front().second;
    if (t >= k.back().first) return k.back().second;
    std::size_t i = 1;
    while (i < k.size() && k[i].first < t) ++i;
    // Where t lies between its two keys, reshaped by suave: at t = 0.665 between keys at 0.55 and
    // 0.78 the plain fraction is 0.5. The lower bound avoids a division by zero when two keys
    // share a time.
    const float u = suave((t - k[i - 1].first) / std::max(1e-4f, k[i].first - k[i - 1].first));
    return mezclar(k[i - 1].second, k[i].second, u);
}

// The time of the last key is the length of the clip.
ClipGlb de_claves(const Cx& c, const char* nombre, const Claves& k) {
    return muestrear(c.r, nombre, k.back().first, [&](float t) { return a_pose(c, en(k, t)); });
}

// ---- guard and shared poses

Gesto guardia() {
    // Fighting stance with the left foot ahead. The hips' yaw of -10 and the spine's of +10
    // cancel, so the chest stays square while the hips are turned. The attacks start and end here,
    // which lets them follow one another without a jump.
    Gesto g;
    g.cadera = {0, -0.04f, 0};
    g.pie[IZQ] = {0.02f, 0, -0.12f};
    g.pie[DER] = {-0.02f, 0, 0.12f};
    g.pie_giro = {-10, 20};
    g.giro = -10;
    g.col_y = 10;
    g.brazo[IZQ] = {-0.35f, -0.75f, -0.45f};
    g.antebrazo[IZQ] = {0.1f, 0.3f, -1.0f};
    g.brazo[DER] = {0.4f, -0.85f, -0.2f};
    g.antebrazo[DER] = {0.05f, -0.1f, -1.0f};
    g.cierre = {0.8f, 0.85f};
    return g;
}

// ---- cycles

struct Pisada {
    glm::vec3 tobillo;  // offset from rest
    float pitch;
    bool apoyo;
};

// One foot of a planted cycle at phase f (0..1): its toe slides back at the
// cycle's speed while on the ground, then swings forward.
Pisada pisada(const Cx& c, const Ciclo& ci, float f, float alzada) {
    // Ground covered during one support phase. At speed 1.5, support 0.6 and period 1 it is 0.9,
    // so the toe goes from -0.45 to +0.45. It covers this in exactly the support time, hence at
    // the cycle's speed, and the foot does not skate. The support share must lie strictly between
    // 0 and 1, because both phases divide by their length.
    const float D = ci.velocidad * ci.apoyo * ci.periodo;  // standard units: a figure s times as big is shown 1/s times as big
    const glm::vec3 pie_a_tobillo = c.pie_a_tobillo / c.s;
    float z, y = 0, pitch;
    bool apoyo = f < ci.apoyo;
    if (apoyo) {
        const float u = f / ci.apoyo;
        z = -D * 0.5f + D * u;
        // The foot stays flat for the first 60 percent of the support, then the heel rises until
        // the foot stands at 32 degrees on its toe.
        pitch = u < 0.6f ? 0.0f : 32.0f * suave((u - 0.6f) / 0.4f);
    } else {
        // The swing starts at the position and pitch where the support ended and comes back to
        // where it begins, so the cycle has no jump. Callers keep f below 1 with fmod; at u = 1
        // the float sine could fall just under zero, and pow would then give NaN.
        const float u = (f - ci.apoyo) / (1.0f - ci.apoyo);
        z = D * 0.5f - D * suave(u);
        y = alzada * std::pow(std::sin(PI * u), 0.8f);
        // The toe-down angle fades over the first 60 percent, while the sine lifts the toes by up
        // to 14 degrees to clear the ground.
        pitch = 32.0f * (1.0f - suave(u / 0.6f)) - 14.0f * std::sin(PI * u);
    }
    const glm::quat r = eje({1, 0, 0}, -pitch);
    const glm::vec3 punta(0, y, z - pie_a_tobillo.z);  // toe on the ground
    // The toe is the fixed point and the ankle turns about it, so a rising heel lifts the ankle
    // and moves it forward. With a flat foot both effects are zero and the returned height is just
    // y.
    const glm::vec3 tob = punta + r * pie_a_tobillo;
    return {tob - glm::vec3(0, pie_a_tobillo.y, 0), pitch, apoyo};
}

// Hip heights over a cycle (offsets from rest): as high as the supporting
// legs let them, eased over flight phases.
std::vector<float> alturas(const Cx& c, const Ciclo& ci, float alzada, float maximo) {
    // ciclo reads this table with the literal 96, so the two numbers must change together.
    const int N = 96;
    std::vector<float> h(N, maximo);
    std::vector<char> apoyada(N, 0);
    // Shorter than the reach a_pose allows. That leaves slack for what this sum ignores, such as
    // sideways distance and hip yaw, before a_pose has to pull the hips down.
    const float L = c.pierna * 0.985f;
    for (int i = 0; i < N; ++i) {
        const float f = static_cast<float>(i) / N;
        for (int l = 0; l < 2; ++l) {
            // The right foot runs half a cycle behind the left: at f = 0.7 it is at 1.2, which
            // wraps to 0.2.
            const float fl = std::fmod(f + (l == DER ? 0.5f : 0.0f), 1.0f);
            const Pisada p = pisada(c, ci, fl, alzada);
            const glm::vec3 tob = c.tobillo[static_cast<std::size_t>(l)] + p.tobillo * c.s;
            if (!p.apoyo) continue;
            // Same reach formula as in a_pose, brought back to standard units as an offset from
            // the rest height. With both feet down the lower value wins, because both must reach.
            const float alcance = (tob.y + std::sqrt(std::max(0.0f, L * L - tob.z * tob.z)) - c.cadera_y) / c.s;
            h[static_cast<std::size_t>(i)] = std::min(h[static_cast<std::size_t>(i)], alcance);
            apoyada[static_cast<std::size_t>(i)] = 1;
        }
    }
    // Flight: from the neighbouring support heights, with a lift.
    std::vector<float> r = h;
    // Reads the support heights from h and writes to r, so one filled sample never feeds the next.
    // Indices wrap because the cycle is a ring, and the searches end because some sample always
    // has a foot down. For a gap between samples 30 and 48, sample 39 gets u = 0.5 and the whole
    // lift of 0.05.
    for (int i = 0; i < N; ++i) {
        if (apoyada[static_cast<std::size_t>(i)]) continue;
        int a = i, b = i;
        while (!apoyada[static_cast<std::size_t>((a + N) % N)]) --a;
        while (!apoyada[static_cast<std::size_t>(b % N)]) ++b;
        const float u = static_cast<float>(i - a) / static_cast<float>(b - a);
        r[static_cast<std::size_t>(i)] = mezcla(h[static_cast<std::size_t>((a + N) % N)], h[static_cast<std::size_t>(b % N)], u) +
                                         0.05f * std::sin(PI * u);
    }
    // Ease: average with the neighbours, never above what a support leg reaches.
    for (int pasada = 0; pasada < 3; ++pasada) {
        // Each pass writes to a copy, so every average uses only values of the pass before.
        // Supported samples are capped by h again, or smoothing could raise the hips beyond the
        // planted leg.
        std::vector<float> s(r);
        for (int i = 0; i < N; ++i) {
            const float m = (r[static_cast<std::size_t>((i + N - 1) % N)] + r[static_cast<std::size_t>(i)] +
                             r[static_cast<std::size_t>((i + 1) % N)]) / 3.0f;
            s[static_cast<std::size_t>(i)] = apoyada[static_cast<std::size_t>(i)] ? std::min(h[static_cast<std::size_t>(i)], m) : m;
        }
        r = s;
    }
    return r;
}

// Walk or run loop. The hip heights are worked out once for the whole cycle, and each sampled
// moment then looks them up and places both feet with the same pisada and the same lift the table
// was made with.
ClipGlb ciclo(const Cx& c, const char* nombre, const Ciclo& ci, bool corre) {
    const float alzada = corre ? 0.22f : 0.10f;
    const auto h = alturas(c, ci, alzada, corre ? -0.02f : -0.012f);
    auto pose = [&](float t) {
        // The end of the period wraps to phase 0, so the last sample matches the first and the
        // loop closes.
        const float f = std::fmod(t / ci.periodo, 1.0f);
        const float fi = std::fmod(f * 96.0f, 96.0f);
        const int i0 = static_cast<int>(fi) % 96;
        // Linear between two entries, the last one joining the first: phase 0.51 is position
        // 48.96, nearly all of entry 49.
        const float hy = mezcla(h[static_cast<std::size_t>(i0)], h[static_cast<std::size_t>((i0 + 1) % 96)], fi - std::floor(fi));
        Gesto g;
        g.cadera = {0, hy, 0};
        const float fase = 2.0f * PI * f;
        g.giro = (corre ? 9.0f : 6.0f) * std::sin(fase);
        // Twice per cycle, once for each step, while the yaw goes round once per pair of steps.
        g.ladeo = (corre ? 2.0f : 3.0f) * std::sin(2.0f * fase);
        g.inclina = corre ? 14.0f : 3.0f;
        // The spine turns against the hips and beyond them: a hip yaw of 9 gives -14.4 here, so
        // the chest ends at -5.4, opposite to the hips.
        g.col_y = -g.giro * 1.6f;
        g.col_x = corre ? 4.0f : 0.0f;
        // Tips the head back to offset most of the forward lean, so a runner does not stare at the
        // ground.
        g.cab_x = corre ? -10.0f : -2.0f;
        for (int l = 0; l < 2; ++l) {
            const auto u = static_cast<std::size_t>(l);
            const float fl = std::fmod(f + (l == DER ? 0.5f : 0.0f), 1.0f);
            Pisada p = pisada(c, ci, fl, alzada);
            g.pie[u] = p.tobillo;
            g.pie_pitch[u] = p.pitch;
            // The arm swings against its leg: forward while the leg is back.
            const float sx = l == IZQ ? -1.0f : 1.0f;
            const float sw = std::cos(2.0f * PI * fl);  // +1 at heel strike (leg forward)
            const float amp = corre ? 0.75f : 0.45f;
            g.brazo[u] = {sx * 0.18f, -1.0f, -amp * -sw};
            const float codo = corre ? 1.4f : 0.35f;
            // codo bends the elbow: a larger value raises the forearm and pushes it forward. The
            // swing is weaker here than in the upper arm, by the factor 0.8.
            g.antebrazo[u] = glm::vec3(sx * 0.05f, -1.0f + codo * 0.6f, -codo - amp * -sw * 0.8f);
            g.cierre[u] = corre ? 0.8f : 0.4f;
        }
        return a_pose(c, g);
    };
    return muestrear(c.r, nombre, ci.periodo, pose, 30.0f);
}

// Standing loop. Every movement is a sine of the period or of half of it, so all are at zero at
// both ends and the clip repeats without a seam. The feet stay on fixed marks, so the sway of the
// hips is taken up by the legs.
ClipGlb reposo(const Cx& c, const char* nombre, float periodo, bool mira) {
    auto pose = [&](float t) {
        const float f = 2.0f * PI * t / periodo;
        Gesto g;
        // The height stays between -0.016 and -0.008, so the knees are never asked to lock.
        g.cadera = {0.012f * std::sin(f), -0.012f + 0.004f * std::sin(2 * f), 0};
        g.ladeo = 1.2f * std::sin(f);
        g.col_x = 1.5f * std::sin(2 * f);
        g.col_z = -1.0f * std::sin(f);
        g.cab_x = -1.0f * std::sin(2 * f);
        g.pie[IZQ] = {-0.03f, 0, 0.0f};
        g.pie[DER] = {0.03f, 0, -0.02f};
        g.pie_giro = {-8, 8};
        // The variant that looks around: the head turns 30 degrees to each side, with a little hip
        // yaw and a wider shift of weight that replaces the one above.
        if (mira) {
            g.cab_y = 30.0f * std::sin(f);
            g.giro = 4.0f * std::sin(f);
            g.cadera.x = 0.03f * std::sin(f);
        }
        for (int l = 0; l < 2; ++l) {
            const float sx = l == IZQ ? -1.0f : 1.0f;
            const auto u = static_cast<std::size_t>(l);
            g.brazo[u] = {sx * (0.2f + 0.02f * std::sin(2 * f)), -1.0f, 0.04f};
            g.antebrazo[u] = {sx * 0.1f, -1.0f, -0.22f};
        }
        return a_pose(c, g);
    };
    return muestrear(c.r, nombre, periodo, pose, 15.0f);
}

ClipGlb nadar(const Cx& c) {
    const float T = 1.2f;
    auto pose = [&](float t) {
        const float f = 2.0f * PI * t / T;
        Gesto g;
        // There is no ground to stand on, so the legs are aimed directly and a_pose leaves the
        // hips where cadera puts them. The body leans 72 degrees forward and the head tips back to
        // look ahead.
        g.libre = true;
        g.inclina = 72.0f;
        g.cadera = {0, -0.05f, 0.1f};
        g.cab_x = -35.0f;
        g.col_y = 8.0f * std::sin(f);
        for (int l = 0; l < 2; ++l) {
            const auto u = static_cast<std::size_t>(l);
            const float sx = l == IZQ ? -1.0f : 1.0f;
            const float a = f + (l == DER ? PI : 0.0f);
            // Crawl: the arm circles through reach, pull and recovery.
            g.brazo[u] = {sx * 0.35f, std::cos(a), -std::sin(a) * 1.1f};
            // In chest space the angle runs from up past the head (0), through the front of the
            // chest (a quarter turn), down to the feet (half) and back behind the back. On a body
            // lying face down this means reach, pull under water and recovery above it. The
            // forearm runs 0.5 radians ahead of the upper arm.
            g.antebrazo[u] = {sx * 0.2f, std::cos(a + 0.5f), -std::sin(a + 0.5f)};
            g.cierre[u] = 0.1f;
            // Two kicks per arm stroke, with the legs in opposition.
            const float k = std::sin(2.0f * f + (l == DER ? PI : 0.0f));
            g.muslo[u] = {sx * 0.08f, -1.0f, 0.3f * k};
            // The shin's z is the thigh's plus 0.45 at every moment. As +z is backwards, the knee
            // always bends the right way, however the kick swings.
            g.canilla[u] = {sx * 0.05f, -1.0f, 0.45f + 0.3f * k};
            g.pie_pitch[u] = 40.0f;
        }
        return a_pose(c, g);
    };
    return muestrear(c.r, "nadar", T, pose, 24.0f);
}

// ---- one-shot clips, as key poses

Claves golpe() {
    // Overhead blow. The chest's yaw goes from 20 + 25 = 45 to -25 - 30 = -55, a sweep of 100
    // degrees in 0.23 seconds, after a slower wind-up of 0.55.
    Gesto g0 = guardia(), alza = guardia(), tajo = guardia(), fin = guardia();
    alza.giro = 20;
    alza.col_y = 25;
    alza.brazo[DER] = {0.6f, 0.7f, 0.4f};
    alza.antebrazo[DER] = {-0.2f, 1.0f, 0.3f};
    alza.pie[DER] = {-0.02f, 0, 0.16f};
    tajo.giro = -25;
    tajo.col_y = -30;
    tajo.col_x = 14;
    tajo.cadera = {0, -0.09f, -0.05f};
    tajo.pie[IZQ] = {0.02f, 0, -0.3f};
    tajo.brazo[DER] = {-0.1f, -0.5f, -1.0f};
    tajo.antebrazo[DER] = {-0.4f, -0.7f, -0.6f};
    // Copied only once tajo is complete, so the follow-through keeps its step and twist and just
    // the arm travels on. The guard assigned at the declaration is replaced.
    fin = tajo;
    fin.brazo[DER] = {-0.4f, -0.8f, -0.5f};
    fin.antebrazo[DER] = {-0.7f, -0.7f, 0.0f};
    return {{0.0f, g0}, {0.55f, alza}, {0.78f, tajo}, {0.95f, fin}, {1.5f, g0}};
}

Claves golpe2() {
    // Sideways sweep: the chest turns from -40 to 55 degrees in 0.2 seconds. barre is listed twice
    // to hold the end of the swing before the return to guard.
    Gesto g0 = guardia(), atras = guardia(), barre = guardia();
    atras.giro = -5;
    atras.col_y = -35;
    atras.brazo[DER] = {-0.5f, -0.1f, -0.9f};
    atras.antebrazo[DER] = {-1.0f, 0.1f, -0.3f};
    barre.giro = 15;
    barre.col_y = 40;
    barre.cadera = {0, -0.08f, -0.03f};
    barre.pie[IZQ] = {0.0f, 0, -0.26f};
    barre.brazo[DER] = {1.0f, -0.1f, -0.3f};
    barre.antebrazo[DER] = {1.0f, 0.0f, 0.35f};
    return {{0.0f, g0}, {0.22f, atras}, {0.42f, barre}, {0.6f, barre}, {1.0f, g0}};
}

Claves patada() {
    Gesto g0 = guardia(), carga = guardia(), patea = guardia();
    carga.libre = false;
    // The kick uses the planted mode with a target in the air. The target counts from the ankle's
    // rest position, not from the hips, so leaning back does not move the foot. carga serves
    // twice, to raise the knee and to draw the leg back.
    carga.pie[DER] = {0.0f, 0.42f, -0.15f};
    carga.pie_pitch[DER] = 30;
    carga.inclina = -6;
    patea.pie[DER] = {0.0f, 0.62f, -0.62f};
    patea.pie_pitch[DER] = 45;
    patea.inclina = -18;
    patea.col_x = -8;
    patea.cadera = {0, -0.06f, 0.05f};
    patea.brazo[IZQ] = {-0.7f, -0.3f, -0.5f};
    patea.brazo[DER] = {0.6f, -0.5f, 0.5f};
    return {{0.0f, g0}, {0.32f, carga}, {0.5f, patea}, {0.68f, patea}, {0.88f, carga}, {1.2f, g0}};
}

Claves disparar() {
    Gesto g0, apunta, tensa, suelta;
    g0.brazo[IZQ] = {-0.25f, -1.0f, -0.2f};
    g0.antebrazo[IZQ] = {-0.1f, -0.5f, -1.0f};
    // The three aiming keys share stance, head and left arm, so between them only the right arm
    // moves. A change to the stance belongs in this loop.
    for (Gesto* g : {&apunta, &tensa, &suelta}) {
        g->giro = 60;
        g->col_y = 25;
        g->cab_y = -80;
        g->pie[IZQ] = {0.05f, 0, -0.12f};
        g->pie[DER] = {-0.05f, 0, 0.12f};
        g->pie_giro = {60, 70};
        g->brazo[IZQ] = {-1.0f, 0.05f, -0.25f};
        g->antebrazo[IZQ] = {-1.0f, 0.05f, -0.22f};
        g->cierre[IZQ] = 0.85f;
    }
    apunta.brazo[DER] = {-0.4f, 0.05f, -1.0f};
    apunta.antebrazo[DER] = {-1.0f, 0.05f, -0.1f};
    tensa.brazo[DER] = {0.9f, 0.1f, -0.1f};
    tensa.antebrazo[DER] = {-1.0f, 0.2f, -0.1f};
    tensa.cierre[DER] = 0.7f;
    // Starts from the full draw, so the release changes the right arm and its fingers alone. It
    // takes 0.08 seconds after a hold of 0.18.
    suelta = tensa;
    suelta.brazo[DER] = {1.0f, 0.15f, 0.3f};
    suelta.antebrazo[DER] = {0.6f, 0.2f, 0.6f};
    suelta.cierre[DER] = 0.1f;
    return {{0.0f, g0}, {0.3f, apunta}, {0.62f, tensa}, {0.8f, tensa}, {0.88f, suelta}, {1.3f, g0}};
}

Claves conjuro() {
    Gesto g0, reune, lanza;
    reune.cadera = {0, -0.05f, 0};
    reune.col_x = -8;
    reune.cab_x = -10;
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        // sx mirrors the pose. The gathering forearms use -sx, which brings the hands in front of
        // the chest while the elbows stay wide.
        const float sx = l == IZQ ? -1.0f : 1.0f;
        reune.brazo[u] = {sx * 0.6f, 0.1f, -0.6f};
        reune.antebrazo[u] = {-sx * 0.5f, 0.5f, -0.8f};
        reune.cierre[u] = 0.2f;
        lanza.brazo[u] = {sx * 0.15f, 0.05f, -1.0f};
        lanza.antebrazo[u] = {sx * 0.05f, 0.1f, -1.0f};
        lanza.muneca[u] = -40;
        lanza.cierre[u] = 0.0f;
    }
    reune.pie[IZQ] = {0, 0, -0.1f};
    lanza = mezclar(reune, lanza, 1.0f);
    lanza.col_x = 14;
    lanza.cadera = {0, -0.08f, -0.06f};
    lanza.pie[IZQ] = {0, 0, -0.3f};
    return {{0.0f, g0}, {0.45f, reune}, {0.7f, lanza}, {0.95f, lanza}, {1.4f, g0}};
}

Claves conjuro2() {
    Gesto g0, alza, baja;
    alza.cab_x = -25;
    alza.col_x = -12;
    alza.brazo[DER] = {0.2f, 1.0f, -0.1f};
    alza.antebrazo[DER] = {0.0f, 1.0f, -0.1f};
    alza.brazo[IZQ] = {-0.8f, 0.2f, 0.0f};
    alza.antebrazo[IZQ] = {-1.0f, 0.3f, -0.2f};
    alza.cierre = {0.0f, 0.0f};
    // Takes over the raised pose and then overrides what comes down; the left forearm and the open
    // hands stay as they were. The drop lasts 0.17 seconds after a hold of 0.25.
    baja = alza;
    baja.cab_x = 10;
    baja.col_x = 22;
    baja.cadera = {0, -0.12f, -0.04f};
    baja.pie[IZQ] = {0, 0, -0.22f};
    baja.brazo[DER] = {0.2f, -0.3f, -1.0f};
    baja.antebrazo[DER] = {0.0f, -0.6f, -1.0f};
    baja.brazo[IZQ] = {-0.7f, -0.4f, -0.2f};
    return {{0.0f, g0}, {0.6f, alza}, {0.85f, alza}, {1.02f, baja}, {1.2f, baja}, {1.6f, g0}};
}

Claves dolor() {
    Gesto g0, duele;
    duele.col_x = -16;
    duele.cab_x = -22;
    duele.cab_z = 10;
    duele.inclina = -6;
    duele.cadera = {0, -0.03f, 0.05f};
    duele.brazo[IZQ] = {-0.6f, -0.6f, 0.3f};
    duele.brazo[DER] = {0.6f, -0.6f, 0.3f};
    duele.cierre = {0.0f, 0.0f};
    // The jolt takes 0.12 seconds and the recovery 0.48, so it reads as a blow and not as a bow.
    return {{0.0f, g0}, {0.12f, duele}, {0.6f, g0}};
}

Claves morir() {
    Gesto g0, dobla, cae, yace;
    dobla.col_x = 20;
    dobla.cab_x = 20;
    dobla.cadera = {0, -0.25f, 0.05f};
    dobla.brazo[IZQ] = {-0.4f, -0.8f, -0.4f};
    dobla.brazo[DER] = {0.4f, -0.8f, -0.4f};
    cae = dobla;
    // From here the feet leave their marks. In planted mode a_pose would keep pulling the body
    // towards them; with free legs nothing corrects the root, so cadera alone decides how low and
    // how far back the body lies. mezclar makes the change halfway between dobla and cae.
    cae.libre = true;
    cae.inclina = -50;
    cae.cadera = {0, -0.6f, 0.3f};
    cae.muslo = {glm::vec3(-0.1f, -0.6f, -0.8f), glm::vec3(0.15f, -0.7f, -0.7f)};
    cae.canilla = {glm::vec3(-0.1f, -1.0f, 0.2f), glm::vec3(0.1f, -1.0f, 0.1f)};
    yace = cae;
    yace.inclina = -86;
    yace.col_x = -4;
    yace.cab_x = -5;
    yace.cab_y = 30;
    yace.cadera = {0, -0.8f, 0.5f};
    yace.brazo[IZQ] = {-1.0f, 0.6f, 0.1f};
    yace.antebrazo[IZQ] = {-0.6f, 1.0f, 0.2f};
    yace.brazo[DER] = {1.0f, -0.3f, 0.0f};
    yace.antebrazo[DER] = {1.0f, 0.2f, 0.0f};
    yace.muslo = {glm::vec3(-0.15f, -0.05f, -1.0f), glm::vec3(0.1f, 0.1f, -1.0f)};
    yace.canilla = {glm::vec3(-0.2f, 0.0f, -1.0f), glm::vec3(0.05f, -0.3f, -1.0f)};
    cae.libre = yace.libre = true;
    // yace closes the list twice and no standing key follows, so the clip ends with the body lying
    // still.
    return {{0.0f, g0}, {0.35f, dobla}, {0.75f, cae}, {1.05f, yace}, {1.6f, yace}};
}

Claves saltar() {
    Gesto g0, agacha, arriba, aterriza;
    agacha.cadera = {0, -0.2f, 0};
    agacha.col_x = 20;
    agacha.brazo[IZQ] = {-0.2f, -0.6f, 0.8f};
    agacha.brazo[DER] = {0.2f, -0.6f, 0.8f};
    arriba.cadera = {0, 0.45f, 0};
    // The ankle targets have to rise with the hips. Left on the ground they would make a_pose
    // lower the root to where the legs reach, and the jump would be lost.
    arriba.pie[IZQ] = {0, 0.32f, 0.08f};
    arriba.pie[DER] = {0, 0.32f, 0.08f};
    arriba.pie_pitch = {25, 25};
    arriba.brazo[IZQ] = {-0.4f, 1.0f, -0.3f};
    arriba.brazo[DER] = {0.4f, 1.0f, -0.3f};
    arriba.antebrazo = arriba.brazo;
    aterriza = agacha;
    aterriza.cadera = {0, -0.16f, 0};
    return {{0.0f, g0}, {0.2f, agacha}, {0.5f, arriba}, {0.75f, aterriza}, {1.0f, g0}};
}

Claves girar() {
    Claves k;
    // Seven keys, 60 degrees and 0.15 seconds apart. Blending is linear in position, so the feet
    // need keys along the way: their first and last offsets are equal, and with those two alone
    // they would not move.
    for (int i = 0; i <= 6; ++i) {
        Gesto g;
        g.giro = 360.0f * static_cast<float>(i) / 6.0f;
        g.cadera = {0, i == 0 || i == 6 ? 0.0f : -0.05f, 0};
        if (i > 0 && i < 6) {
            g.brazo[IZQ] = {-1.0f, 0.0f, 0.1f};
            g.brazo[DER] = {1.0f, 0.0f, 0.1f};
            g.antebrazo = g.brazo;
            g.libre = false;
        }
        g.pie_giro = {g.giro, g.giro};
        const float a = glm::radians(g.giro);
        for (int l = 0; l < 2; ++l) {
            const float x = l == IZQ ? -0.09f : 0.09f;
            // The ankle's place on a circle around the body, minus its rest place. For the right
            // foot (x = 0.09) at 180 degrees this is -0.18 in x and 0 in z, which is exactly where
            // the left foot stood.
            g.pie[static_cast<std::size_t>(l)] = glm::vec3(x * std::cos(a) - x, 0.0f, -x * std::sin(a));
        }
        k.push_back({0.9f * static_cast<float>(i) / 6.0f, g});
    }
    return k;
}

Claves bloquear() {
    Gesto g0, bloquea = guardia();
    bloquea.cadera = {0, -0.1f, 0};
    bloquea.col_x = 8;
    bloquea.brazo[IZQ] = {-0.3f, -0.4f, -0.9f};
    bloquea.antebrazo[IZQ] = {0.8f, 0.35f, -0.5f};
    bloquea.brazo[DER] = {0.5f, -0.6f, -0.2f};
    // Ends in the guard without going back to rest, so its last frame can be held for as long as
    // the block lasts.
    return {{0.0f, g0}, {0.22f, bloquea}, {0.9f, bloquea}};
}

Claves saludar() {
    Gesto g0, arriba, otro;
    arriba.brazo[DER] = {0.7f, 0.75f, -0.1f};
    arriba.antebrazo[DER] = {0.15f, 1.0f, -0.1f};
    arriba.cierre[DER] = 0.0f;
    arriba.cab_z = -6;
    arriba.ladeo = -3;
    // Only the forearm differs from arriba, so alternating the two every 0.25 seconds waves the
    // hand while the upper arm stays raised.
    otro = arriba;
    otro.antebrazo[DER] = {0.75f, 0.8f, -0.1f};
    return {{0.0f, g0}, {0.35f, arriba}, {0.6f, otro}, {0.85f, arriba}, {1.1f, otro}, {1.35f, arriba}, {1.6f, otro},
            {2.0f, g0}};
}

Claves festejar() {
    Gesto g0, arriba, abajo;
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        const float sx = l == IZQ ? -1.0f : 1.0f;
        arriba.brazo[u] = {sx * 0.5f, 1.0f, -0.1f};
        arriba.antebrazo[u] = {sx * 0.2f, 1.0f, 0.0f};
        arriba.cierre[u] = 0.9f;
    }
    arriba.cab_x = -20;
    arriba.cadera = {0, 0.02f, 0};
    // The same cheer with lower hips and forearms brought in; alternating both makes the body
    // bounce on planted feet.
    abajo = arriba;
    abajo.cadera = {0, -0.1f, 0};
    abajo.antebrazo[IZQ] = {-0.4f, 0.8f, -0.3f};
    abajo.antebrazo[DER] = {0.4f, 0.8f, -0.3f};
    return {{0.0f, g0}, {0.3f, arriba}, {0.55f, abajo}, {0.8f, arriba}, {1.05f, abajo}, {1.3f, arriba},
            {1.55f, abajo}, {2.0f, g0}};
}

Claves bailar() {
    Claves k{{0.0f, Gesto{}}};
    for (int i = 0; i < 8; ++i) {
        Gesto g;
        // Side of the beat, starting at -1 and changing with every key. Hips, spine and head lean
        // by turns in opposite directions, which keeps the head roughly over the feet, and the
        // raised arm changes with the side.
        const float s = i % 2 ? 1.0f : -1.0f;
        g.cadera = {0.06f * s, -0.07f, 0};
        g.ladeo = 6 * s;
        g.col_z = -10 * s;
        g.cab_z = 8 * s;
        g.giro = 12 * s;
        g.pie[IZQ] = {-0.08f, 0, 0};
        g.pie[DER] = {0.08f, 0, 0};
        g.brazo[IZQ] = s > 0 ? glm::vec3(-0.6f, 0.9f, -0.2f) : glm::vec3(-0.7f, -0.4f, -0.4f);
        g.antebrazo[IZQ] = s > 0 ? glm::vec3(0.3f, 1.0f, 0.0f) : glm::vec3(0.6f, 0.3f, -0.8f);
        g.brazo[DER] = s < 0 ? glm::vec3(0.6f, 0.9f, -0.2f) : glm::vec3(0.7f, -0.4f, -0.4f);
        g.antebrazo[DER] = s < 0 ? glm::vec3(-0.3f, 1.0f, 0.0f) : glm::vec3(-0.6f, 0.3f, -0.8f);
        g.cierre = {0.2f, 0.2f};
        // Beats fall every 0.35 seconds from 0.25 to 2.7, which leaves half a second to return to
        // rest at 3.2. Adding beats means moving that last key too, since times must rise.
        k.push_back({0.25f + 0.35f * static_cast<float>(i), g});
    }
    k.push_back({3.2f, Gesto{}});
    return k;
}

Claves reir() {
    Claves k{{0.0f, Gesto{}}};
    for (int i = 0; i < 7; ++i) {
        Gesto g;
        // Negative bends go backwards. The body stays thrown back and only rocks between two
        // depths, one every 0.2 seconds, for the shaking of laughter.
        g.col_x = (i % 2 ? -14.0f : -20.0f);
        g.cab_x = (i % 2 ? -20.0f : -30.0f);
        g.cadera = {0, -0.02f, 0.02f};
        g.brazo[IZQ] = {-0.3f, -1.0f, -0.3f};
        g.antebrazo[IZQ] = {0.7f, 0.0f, -0.7f};
        g.brazo[DER] = {0.3f, -1.0f, -0.3f};
        g.antebrazo[DER] = {-0.7f, 0.0f, -0.7f};
        g.cierre = {0.3f, 0.3f};
        k.push_back({0.3f + 0.2f * static_cast<float>(i), g});
    }
    k.push_back({2.0f, Gesto{}});
    return k;
}

Claves corazon() {
    Gesto g0, cor;
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        const float sx = l == IZQ ? -1.0f : 1.0f;
        cor.brazo[u] = {sx * 0.35f, -0.45f, -0.85f};
        // -sx turns the forearms inwards and up so that the hands meet in front of the chest; the
        // wrists and half-closed fingers round the shape.
        cor.antebrazo[u] = {-sx * 0.55f, 0.55f, -0.6f};
        cor.cierre[u] = 0.55f;
        cor.muneca[u] = 20;
    }
    cor.cab_z = 10;
    cor.ladeo = 3;
    return {{0.0f, g0}, {0.4f, cor}, {1.6f, cor}, {2.0f, g0}};
}

Claves aplaudir() {
    Gesto g0, abre, junta;
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        const float sx = l == IZQ ? -1.0f : 1.0f;
        abre.brazo[u] = {sx * 0.3f, -0.7f, -0.7f};
        abre.antebrazo[u] = {-sx * 0.1f, 0.2f, -1.0f};
        abre.cierre[u] = 0.05f;
        junta.brazo[u] = {sx * 0.22f, -0.7f, -0.75f};
        junta.antebrazo[u] = {-sx * 0.75f, 0.3f, -0.6f};
        junta.cierre[u] = 0.05f;
    }
    Claves k{{0.0f, g0}, {0.3f, abre}};
    // Five claps of 0.26 seconds, closing and opening in about 0.13 each. The last opening falls
    // at 0.55 + 4 * 0.26 = 1.59, before the closing key at 2.0.
    for (int i = 0; i < 5; ++i) {
        k.push_back({0.42f + 0.26f * static_cast<float>(i), junta});
        k.push_back({0.55f + 0.26f * static_cast<float>(i), abre});
    }
    k.push_back({2.0f, g0});
    return k;
}

}  // namespace

// Measures the rig and builds every human clip. The rig needs a bone called HeadTop_End, whose
// rest height against 1.78 gives the scale: 1.958 makes s = 1.1. The empty fields of c are filled
// in the lines below, before the first clip reads them.
std::vector<ClipGlb> clips_humanos(const Rig& rig) {
    Cx c{rig, huesos_humano(rig), rig.hueso(rig.buscar("HeadTop_End")).pos.y / 1.78f, {}, {}, 0, 0};
    // Foot, hip height and leg length are measured on side 0 and used for both, which assumes a
    // symmetrical rig; only the ankles are read for each side.
    c.pie_a_tobillo = rig.hueso(c.h.foot[0]).pos - rig.hueso(c.h.toe[0]).pos;
    for (int l = 0; l < 2; ++l) c.tobillo[static_cast<std::size_t>(l)] = rig.hueso(c.h.foot[static_cast<std::size_t>(l)]).pos;
    c.cadera_y = rig.hueso(c.h.upleg[0]).pos.y;
    // Thigh plus shin measured along the bones, the true limit of the leg's reach even if the rest
    // pose has a bent knee.
    c.pierna = glm::length(rig.hueso(c.h.upleg[0]).pos - rig.hueso(c.h.leg[0]).pos) +
               glm::length(rig.hueso(c.h.leg[0]).pos - rig.hueso(c.h.foot[0]).pos);
    std::vector<ClipGlb> r;
    r.push_back(reposo(c, "reposo", 3.2f, false));
    r.push_back(reposo(c, "reposo2", 4.8f, true));
    r.push_back(ciclo(c, "caminar", CICLO_CAMINAR, false));
    r.push_back(ciclo(c, "correr", CICLO_CORRER, true));
    r.push_back(nadar(c));
    r.push_back(de_claves(c, "golpe", golpe()));
    r.push_back(de_claves(c, "golpe2", golpe2()));
    r.push_back(de_claves(c, "patada", patada()));
    r.push_back(de_claves(c, "disparar", disparar()));
    r.push_back(de_claves(c, "conjuro", conjuro()));
    r.push_back(de_claves(c, "conjuro2", conjuro2()));
    r.push_back(de_claves(c, "dolor", dolor()));
    r.push_back(de_claves(c, "morir", morir()));
    r.push_back(de_claves(c, "saltar", saltar()));
    r.push_back(de_claves(c, "girar", girar()));
    r.push_back(de_claves(c, "bloquear", bloquear()));
    r.push_back(de_claves(c, "g_saludar", saludar()));
    r.push_back(de_claves(c, "g_festejar", festejar()));
    r.push_back(de_claves(c, "g_bailar", bailar()));
    r.push_back(de_claves(c, "g_reir", reir()));
    r.push_back(de_claves(c, "g_corazon", corazon()));
    r.push_back(de_claves(c, "g_aplaudir", aplaudir()));
    return r;
}

}  // namespace gen::modelos
