// The body plans other than four-legged beasts: arachnids (spiders, crabs,
// scorpions), flyers (birds, bats, insects), fish, snakes and the floating
// things (slimes, ghosts, skulls, eyes).
#include <algorithm>
#include <array>
#include <cmath>

#include "generador/modelos/criaturas_detalle.h"

namespace gen::modelos::detalle_criaturas {

namespace {

// Clips shared by the plans: a pose function of (clip, t) over the usual names.
void clips_basicos(Obra& o, const std::function<Pose(const std::string&, float, float)>& pose) {
    // A clip is a name and a length in seconds. The pose functions compare the name against
    // literal strings, and a name they have no branch for just plays their default motion, so a
    // new clip usually needs a line here and a branch in each plan.
    struct C {
        const char* n;
        float dur;
    };
    for (C c : {C{"reposo", 2.4f}, C{"reposo2", 3.2f}, C{"caminar", 0.9f}, C{"correr", 0.5f}, C{"nadar", 1.0f},
                C{"golpe", 0.9f}, C{"golpe2", 1.0f}, C{"dolor", 0.5f}, C{"morir", 1.3f}, C{"saltar", 0.9f}}) {
        const std::string n = c.n;
        const float dur = c.dur;
        // The lambda keeps n and dur by value but borrows pose, which in turn refers to the rig
        // and bone lists of the calling builder, so it may run only while this call lasts. Each
        // pose gets both seconds and the fraction t / dur: 0.45 s into the 0.9 s walk gives u =
        // 0.5.
        o.e.clips.push_back(o.clip(n, dur, [&pose, n, dur](float t) { return pose(n, t, t / dur); }));
    }
}

// A bump from 0 to 1 and back over [a, b] of the clip.
float golpecito(float u, float a, float b) {
    // Outside the window the half sine would go negative or repeat, so it is cut to zero. The same
    // test catches a == b before the division below.
    if (u <= a || u >= b) return 0.0f;
    // With a = 0.2 and b = 0.8, u = 0.35 gives sin(PI / 4), about 0.71, and u = 0.5 gives the peak
    // of 1.
    return std::sin(PI * (u - a) / (b - a));
}

}  // namespace

// ---- arachnids: body, abdomen, head, legs of two bones planted by a solve
EscenaGlb aracnido(const Especie& s) {
    Obra o(s);
    Rig& r = o.rig;
    const float L = s.largo, H = s.alto;
    // Joint positions are given in model space, not relative to the parent: y is up, the ground is
    // y = 0 and the head looks along -z. Abdomen is added before the other children of Body
    // because orientar aims a bone at its first child.
    const int cuerpo = r.agregar("Body", -1, {0, H, 0});
    const int abdomen = r.agregar("Abdomen", cuerpo, {0, H + 0.05f * L, 0.3f * L});
    const int abd_fin = r.agregar("Abdomen_End", abdomen, {0, H + 0.1f * L, 0.75f * L});
    const int cabeza = r.agregar("Head", cuerpo, {0, H, -0.3f * L});
    r.agregar("Head_End", cabeza, {0, H, -0.45f * L});
    const int n = s.patas_n;
    std::vector<std::array<int, 3>> patas;
    std::vector<glm::vec3> pies;
    for (int i = 0; i < n; ++i) {
        const int par = i / 2;
        // Even indices are left legs (-x) and odd ones right, so i = 0 and i = 1 make Leg_1_L and
        // Leg_1_R.
        const float sx = i % 2 ? 1.0f : -1.0f;
        // Spreads the hips evenly from -0.18 L to 0.18 L. Eight legs give pairs at -0.18, -0.06,
        // 0.06 and 0.18 L; the max keeps the divisor at 1 when there is a single pair, where n / 2
        // - 1 would be 0.
        const float z = -0.18f * L + 0.36f * L * static_cast<float>(par) / std::max(1.0f, n / 2.0f - 1.0f);
        const glm::vec3 raiz(sx * 0.12f * L, H, z);
        // The knee stands above the hip and the foot lands on y = 0 further out. The growing
        // factors on z, 1.4 and then 1.9, fan the legs out towards front and back.
        const glm::vec3 rodilla(sx * 0.5f * L, H + 0.25f * L, z * 1.4f);
        const glm::vec3 pie(sx * 0.8f * L, 0.0f, z * 1.9f);
        const std::string nm = "Leg_" + std::to_string(par + 1) + (sx < 0 ? "_L" : "_R");
        std::array<int, 3> p{};
        p[0] = r.agregar(nm + "_1", cuerpo, raiz);
        p[1] = r.agregar(nm + "_2", p[0], rodilla);
        p[2] = r.agregar(nm + "_3", p[1], pie);
        patas.push_back(p);
        // The rest position of each foot is kept because pose uses it as the point where the leg
        // is planted.
        pies.push_back(pie);
    }
    // -1 marks a claw that was not built; the body and pose loops test for it before using it as
    // an index.
    std::array<int, 2> pinza{-1, -1};
    if (s.pinzas)
        for (int l = 0; l < 2; ++l) {
            const float sx = l ? 1.0f : -1.0f;
            pinza[static_cast<std::size_t>(l)] = r.agregar(std::string("Claw_") + (l ? "R" : "L"), cabeza,
                                                           {sx * 0.15f * L, H, -0.35f * L});
            // The end bone must be added straight after its claw, since the body below reaches it
            // as pb + 1.
            r.agregar(std::string("Claw_End_") + (l ? "R" : "L"), pinza[static_cast<std::size_t>(l)],
                      {sx * 0.3f * L, H + 0.05f * L, -0.75f * L});
        }
    int cola = -1;
    if (s.aguijon) {
        // The tail climbs from the abdomen and curls back towards the head, its z going 0.6, 0.85,
        // 0.55 L. The three bones need consecutive indices because they are read later as cola,
        // cola + 1 and cola + 2.
        cola = r.agregar("Tail_1", abdomen, {0, H + 0.1f * L, 0.6f * L});
        int c2 = r.agregar("Tail_2", cola, {0, H + 0.55f * L, 0.85f * L});
        r.agregar("Tail_End", c2, {0, H + 0.75f * L, 0.55f * L});
    }
    // Runs once every bone is in place, because a bone's frame comes from the position of its
    // first child. The export and the clip sampling both convert through these frames.
    r.orientar();
    Cuerpo& c = o.cuerpo;
    c.elipsoide(o.P(cuerpo), glm::vec3(0.2f, 0.12f, 0.22f) * L * s.grosor, cuerpo, s.caparazon ? o.m_cuerno : o.m_cuerpo,
                0.05f * L);
    // The abdomen shape is left out only for a species with claws and no sting. Its bones stay in
    // the rig either way, so the indices and the tail's parent do not depend on this test.
    if (!s.pinzas || s.aguijon)
        c.elipsoide(glm::mix(o.P(abdomen), o.P(abd_fin), 0.5f), glm::vec3(0.26f, 0.2f, 0.3f) * L * s.grosor, abdomen,
                    o.m_marca, 0.06f * L);
    c.elipsoide(o.P(cabeza), glm::vec3(0.12f, 0.1f, 0.12f) * L, cabeza, o.m_cuerpo, 0.04f * L);
    o.ojos(cabeza, o.P(cabeza) + glm::vec3(0, 0.04f * L, 0), 0.03f * L, 0.05f * L, 0.1f * L);
    o.ojos(cabeza, o.P(cabeza) + glm::vec3(0, 0.07f * L, 0.02f * L), 0.02f * L, 0.025f * L, 0.1f * L);
    for (std::size_t i = 0; i < patas.size(); ++i) {
        const auto& p = patas[i];
        c.capsula(o.P(p[0]), o.P(p[1]), 0.035f * L, 0.028f * L, p[0], o.m_cuerpo, 0.02f * L);
        c.capsula(o.P(p[1]), o.P(p[2]), 0.028f * L, 0.01f * L, p[1], o.m_cuerpo, 0.015f * L);
    }
    for (int l = 0; l < 2; ++l)
        if (pinza[static_cast<std::size_t>(l)] >= 0) {
            const int pb = pinza[static_cast<std::size_t>(l)];
            c.capsula(o.P(pb), o.P(pb + 1), 0.05f * L, 0.04f * L, pb, o.m_cuerno, 0.02f * L);
            c.elipsoide(o.P(pb + 1), glm::vec3(0.08f, 0.05f, 0.12f) * L, pb, o.m_cuerno, 0.02f * L);
        }
    if (cola >= 0) {
        c.capsula(o.P(cola), o.P(cola + 1), 0.06f * L, 0.045f * L, cola, o.m_cuerpo, 0.02f * L);
        c.capsula(o.P(cola + 1), o.P(cola + 2), 0.045f * L, 0.01f * L, cola + 1, o.m_cuerno, 0.02f * L);
    }
    // Body motion is chosen first from the clip name, then the legs are solved against the moved
    // body. Only the fraction u is used, so a motion stretches with the length of its clip.
    auto pose = [&](const std::string& n, float, float u) {
        Pose p = r.reposo();
        float ritmo = 0, paso = 0, sube = 0, cabeceo = 0, pinzas = 0, aguijon = 0, rueda = 0;
        if (n == "reposo" || n == "reposo2") sube = 0.01f * L * std::sin(2 * PI * u);
        if (n == "caminar" || n == "correr" || n == "nadar") {
            // One full stride per clip: running is quicker because its clip lasts 0.5 s instead of
            // 0.9 s, and its step is also longer. Whole turns of the sine make the last key match
            // the first.
            ritmo = 2 * PI * u;
            paso = (n == "correr" ? 0.22f : 0.15f) * L;
        }
        if (n == "golpe" || n == "golpe2") {
            // Both attacks dip the front by up to 14 degrees, lift the claws and raise the body.
            // The tail whips forward over the back only in golpe2.
            const float g = golpecito(u, 0.2f, 0.8f);
            cabeceo = -14.0f * g;
            pinzas = g;
            aguijon = n == "golpe2" ? g : 0.0f;
            sube = 0.05f * L * g;
        }
        if (n == "dolor") cabeceo = 12.0f * golpecito(u, 0.0f, 1.0f);
        // The roll is complete at 70% of the clip and then holds, since suave clamps its argument
        // to 1.
        if (n == "morir") rueda = 180.0f * suave(u / 0.7f);
        if (n == "saltar") sube = 0.6f * L * golpecito(u, 0.2f, 0.8f);
        p.raiz = {0, sube - (rueda > 0 ? 0.1f * L * suave(u / 0.7f) : 0.0f), 0};
        p.local[static_cast<std::size_t>(cuerpo)] = euler(cabeceo, 0, rueda);
        for (int l = 0; l < 2; ++l)
            if (pinza[static_cast<std::size_t>(l)] >= 0)
                p.local[static_cast<std::size_t>(pinza[static_cast<std::size_t>(l)])] = euler(30.0f * pinzas, 0, 0);
        if (cola >= 0) p.local[static_cast<std::size_t>(cola)] = euler(-40.0f * aguijon, 0, 0);
        // Taken after the root offset and the body turn are set, because the leg targets and the
        // final foot turn depend on them. Moving it higher would solve the legs against the body
        // at rest.
        const PoseGlobal g = r.globales(p);
        for (std::size_t i = 0; i < patas.size(); ++i) {
            // Neighbouring legs, along a side and across the body, get opposite phases: legs 0 and
            // 3 step together while 1 and 2 are half a cycle behind.
            const float fase = ritmo + (((i / 2) + i) % 2 ? PI : 0.0f);
            // While the sine is positive the foot is lifted and travels from +paso to -paso,
            // towards the head; in the other half it slides back on the ground. In clips without a
            // stride paso is 0, so the feet stay planted while the body bobs or dips.
            glm::vec3 obj = pies[i] + glm::vec3(0, std::max(0.0f, std::sin(fase)) * paso * 0.6f, std::cos(fase) * paso);
            // When dying, the feet stop holding the ground and turn with the body instead, drawn
            // in to 80% of their rest offset so the legs fold.
            if (rueda > 0) obj = g.pos[static_cast<std::size_t>(cuerpo)] + g.giro[static_cast<std::size_t>(cuerpo)] * (pies[i] - o.P(cuerpo)) * 0.8f;
            // The upward pole makes the knee bend up, as in the rest pose. Passing the body's turn
            // as the final one keeps the foot bone aligned with the body however the leg is bent.
            resolver_cadena(r, p, patas[i][0], patas[i][1], patas[i][2], obj, glm::vec3(0, 1, 0), glm::vec3(0, 1, 0),
                            g.giro[static_cast<std::size_t>(cuerpo)]);
        }
        return p;
    };
    clips_basicos(o, pose);
    // The step follows the size, 0.025 for L = 1, and stops shrinking at 0.015 for species with L
    // under 0.6.
    return o.terminar(std::max(0.015f, L / 40.0f));
}

// ---- flyers: birds, bats, insects (two wing bones a side), legs tucked
EscenaGlb volador(const Especie& s) {
    Obra o(s);
    Rig& r = o.rig;
    const bool insecto = s.plan == Especie::Plan::INSECTO;
    const float L = s.largo, H = s.alto;
    const int cuerpo = r.agregar("Body", -1, {0, H, 0});
    const int pecho = r.agregar("Chest", cuerpo, {0, H + 0.05f * L, -0.25f * L});
    const int cabeza = r.agregar("Head", pecho, {0, H + 0.12f * L, -0.45f * L});
    // The beak or snout is the capsule between Head and this end bone, so cabeza * hocico
    // lengthens it directly.
    r.agregar("Head_End", cabeza, {0, H + 0.1f * L, -0.6f * L - s.cabeza * s.hocico});
    const int cola = r.agregar("Tail_1", cuerpo, {0, H - 0.02f * L, 0.25f * L});
    // A species with a short or zero cola still gets a tail bone reaching 0.1 L back, enough to
    // give it a direction and a visible capsule.
    r.agregar("Tail_End", cola, {0, H - 0.05f * L, 0.25f * L + std::max(0.1f * L, s.cola)});
    // Slots are numbered pa * 2 + l, so odd ones are right wings. A bird fills only the first two;
    // the others keep 0, which is the index of Body, so every loop has to stop at pares * 2.
    std::array<std::array<int, 2>, 4> ala{};
    const int pares = insecto ? 2 : 1;
    for (int pa = 0; pa < pares; ++pa)
        for (int l = 0; l < 2; ++l) {
            const float sx = l ? 1.0f : -1.0f;
            const glm::vec3 a0(sx * 0.12f * L, H + 0.1f * L, -0.2f * L + 0.18f * L * static_cast<float>(pa));
            const glm::vec3 a1 = a0 + glm::vec3(sx * 0.55f * L, 0.02f * L, 0.05f * L);
            const std::string nm = std::string("Wing_") + (l ? "R" : "L") + (pa ? "2" : "");
            auto& w = ala[static_cast<std::size_t>(pa * 2 + l)];
            // The two wing bones and their end are added in a row, which lets the shapes below
            // find the far joint of a segment as its index + 1.
            w[0] = r.agregar(nm + "_1", pecho, a0);
            w[1] = r.agregar(nm + "_2", w[0], a1);
            r.agregar(nm + "_End", w[1], a1 + glm::vec3(sx * 0.6f * L, -0.05f * L, 0.15f * L));
        }
    std::array<int, 2> pata{};
    for (int l = 0; l < 2; ++l) {
        const float sx = l ? 1.0f : -1.0f;
        pata[static_cast<std::size_t>(l)] = r.agregar(std::string("Leg_") + (l ? "R" : "L"), cuerpo, {sx * 0.08f * L, H - 0.1f * L, 0});
        r.agregar(std::string("Leg_End_") + (l ? "R" : "L"), pata[static_cast<std::size_t>(l)], {sx * 0.09f * L, H - 0.3f * L, 0.05f * L});
    }
    r.orientar();
    Cuerpo& c = o.cuerpo;
    c.elipsoide(o.P(cuerpo), glm::vec3(0.16f, 0.16f, 0.28f) * L * s.grosor, cuerpo, insecto ? o.m_marca : o.m_cuerpo, 0.06f * L);
    c.elipsoide(o.P(pecho), glm::vec3(0.15f, 0.15f, 0.16f) * L * s.grosor, pecho, o.m_cuerpo, 0.06f * L);
    c.elipsoide(o.P(cabeza), glm::vec3(s.cabeza), cabeza, o.m_cuerpo, 0.04f * L);
    c.capsula(o.P(cabeza), o.P(cabeza + 1), s.cabeza * 0.4f, s.cabeza * 0.08f, cabeza, o.m_cuerno, 0.01f * L);
    o.ojos(cabeza, o.P(cabeza), s.cabeza * (insecto ? 0.45f : 0.25f), s.cabeza * 0.6f, s.cabeza * 0.65f);
    if (s.orejas_largas)
        for (float sx : {-1.0f, 1.0f})
            c.capsula(o.P(cabeza) + glm::vec3(sx * 0.5f, 0.6f, 0) * s.cabeza, o.P(cabeza) + glm::vec3(sx * 0.9f, 1.8f, 0.2f) * s.cabeza,
                      s.cabeza * 0.3f, s.cabeza * 0.05f, cabeza, o.m_cuerpo, 0.01f * L);
    // One capsule serves both cases: with aguijon it narrows to 0.005 L and takes the cuerno
    // material, otherwise it ends blunt at 0.04 L.
    c.capsula(o.P(cola), o.P(cola + 1), 0.08f * L, s.aguijon ? 0.005f * L : 0.04f * L, cola, s.aguijon ? o.m_cuerno : o.m_cuerpo,
              0.03f * L);
    if (s.aleta)  // a fanned tail
        c.elipsoide(o.P(cola + 1), glm::vec3(0.14f * L, 0.01f * L, 0.12f * L), cola, o.m_marca, 0.02f * L);
    for (int k = 0; k < pares * 2; ++k) {
        const auto& w = ala[static_cast<std::size_t>(k)];
        for (int sg = 0; sg < 2; ++sg) {
            const glm::vec3 a = o.P(w[static_cast<std::size_t>(sg)]), b = o.P(w[static_cast<std::size_t>(sg)] + 1);
            const glm::vec3 d = b - a;
            // Turns the ellipsoid's x axis along the wing segment. Its half length is 0.6 of the
            // segment, so it passes both joints by a tenth and the inner and outer halves overlap
            // at the bend.
            const glm::quat q = entre_dirs(glm::vec3(1, 0, 0), d);
            c.elipsoide(glm::mix(a, b, 0.5f) + glm::vec3(0, 0, 0.1f * L), glm::vec3(glm::length(d) * 0.6f, 0.035f * L, (insecto ? 0.12f : 0.2f) * L),
                        w[static_cast<std::size_t>(sg)], insecto ? o.m_cuerno : o.m_marca, 0.02f * L, q);
        }
    }
    for (int l = 0; l < 2; ++l)
        c.capsula(o.P(pata[static_cast<std::size_t>(l)]), o.P(pata[static_cast<std::size_t>(l)] + 1), 0.025f * L, 0.015f * L,
                  pata[static_cast<std::size_t>(l)], o.m_cuerno, 0.01f * L);
    auto pose = [&](const std::string& n, float t, float u) {
        Pose p = r.reposo();
        // aleteo is in wingbeats per second: 2 for a bird and 8 for an insect, doubled to 4 and 16
        // when running or swimming. The flapping therefore follows the time t, while attacks,
        // jumps and death follow the fraction u.
        float aleteo = insecto ? 8.0f : 2.0f, amp = 40.0f, pitch = 0, sube = 0, rueda = 0;
        if (n == "caminar") { aleteo *= 1.5f; pitch = -12; }
        if (n == "correr" || n == "nadar") { aleteo *= 2.0f; pitch = -25; amp = 55; }
        if (n == "golpe" || n == "golpe2") { pitch = 35.0f * golpecito(u, 0.25f, 0.8f); sube = -0.2f * L * golpecito(u, 0.25f, 0.8f); }
        if (n == "dolor") pitch = -20.0f * golpecito(u, 0, 1);
        if (n == "saltar") sube = 0.5f * L * golpecito(u, 0.1f, 0.9f);
        // The wings fade out by half of the clip, the roll ends at 60% and the fall at 80%. Body
        // rests at height H, so a drop of H brings its joint down to the ground.
        if (n == "morir") { rueda = 150.0f * suave(u / 0.6f); sube = -1.0f * H * suave(u / 0.8f); amp = 40.0f * (1 - suave(u / 0.5f)); }
        const float w = std::sin(2 * PI * t * aleteo / 2.0f * 2.0f);
        p.raiz = {0, sube + 0.03f * L * std::sin(2 * PI * t * aleteo / 2.0f), 0};
        p.local[static_cast<std::size_t>(cuerpo)] = euler(pitch, 0, rueda);
        for (int k = 0; k < pares * 2; ++k) {
            const float sx = k % 2 ? 1.0f : -1.0f;
            const auto& wg = ala[static_cast<std::size_t>(k)];
            // The sign of sx mirrors the turn about z, so both wings rise and fall together. The
            // outer bone swings half as far and 0.6 radians late, which makes the tip trail behind
            // the stroke.
            p.local[static_cast<std::size_t>(wg[0])] = euler(0, 0, sx * amp * w);
            p.local[static_cast<std::size_t>(wg[1])] = euler(0, 0, sx * amp * 0.5f * std::sin(2 * PI * t * aleteo - 0.6f));
        }
        // The head takes back half of the body's pitch, so a 25 degree dive tilts it only 12.5 and
        // it keeps looking ahead.
        p.local[static_cast<std::size_t>(cabeza)] = euler(-pitch * 0.5f, n == "reposo2" ? 30.0f * std::sin(2 * PI * u) : 0.0f, 0);
        return p;
    };
    clips_basicos(o, pose);
    return o.terminar(std::max(0.012f, L / 44.0f));
}

// ---- fish: a spine of four bones that undulates, fins
EscenaGlb pez(const Especie& s) {
    Obra o(s);
    Rig& r = o.rig;
    const float L = s.largo, H = s.alto;
    std::array<int, 5> b{};
    // The chain starts at the head and runs back, with joints at -0.5, -0.25, 0, 0.25 and 0.5 L.
    // As Head is the root, turning it carries the whole fish.
    for (int i = 0; i < 5; ++i)
        b[static_cast<std::size_t>(i)] = r.agregar(i == 0 ? "Head" : "Spine_" + std::to_string(i), i ? b[static_cast<std::size_t>(i - 1)] : -1,
                                                   {0, H, -0.5f * L + 0.25f * L * static_cast<float>(i)});
    r.agregar("Tail_End", b[4], {0, H, 0.6f * L});
    r.orientar();
    Cuerpo& c = o.cuerpo;
    const float g = s.grosor;
    c.elipsoide(o.P(b[0]) + glm::vec3(0, 0, 0.1f * L), glm::vec3(0.12f * g, 0.16f * g, 0.2f) * L, b[0], o.m_cuerpo, 0.05f * L);
    c.elipsoide(o.P(b[1]) + glm::vec3(0, 0, 0.05f * L), glm::vec3(0.13f * g, 0.18f * g, 0.2f) * L, b[1], o.m_cuerpo, 0.06f * L);
    c.elipsoide(o.P(b[2]), glm::vec3(0.11f * g, 0.15f * g, 0.18f) * L, b[2], o.m_cuerpo, 0.06f * L);
    c.elipsoide(o.P(b[3]), glm::vec3(0.06f * g, 0.09f * g, 0.16f) * L, b[3], o.m_cuerpo, 0.05f * L);
    c.elipsoide(o.P(b[1]) + glm::vec3(0, -0.1f * g * L, 0), glm::vec3(0.1f * g, 0.09f * g, 0.25f) * L, b[1], o.m_marca, 0.03f * L)
        .sobre = 0.01f * L;
    // Fins at least as thick as the meshing grid can hold, so none breaks apart.
    const float fina = std::max(0.015f * L, 0.9f * std::max(0.02f, L / 48.0f));
    // The tail's narrow stalk joins the body to a forked tail fin.
    c.capsula(o.P(b[3]), o.P(b[4]) + glm::vec3(0, 0, 0.04f * L), 0.065f * g * L, 0.03f * g * L, b[3], o.m_cuerpo, 0.04f * L).hueso_b = b[4];
    // The two lobes of the tail fin tilt in opposite directions. With aleta only the upper one
    // grows, from a half height of 0.11 L to 0.14 L, and its centre moves up to match.
    for (float sy : {-1.0f, 1.0f})
        c.elipsoide(o.P(b[4]) + glm::vec3(0, sy * (s.aleta && sy > 0 ? 0.1f : 0.08f) * L, 0.1f * L),
                    glm::vec3(fina, (s.aleta && sy > 0 ? 0.14f : 0.11f) * L, 0.05f * L), b[4], o.m_marca, 0.03f * L,
                    glm::angleAxis(sy * -0.6f, glm::vec3(1, 0, 0)));
    // The back fin starts from 0.15 * g * L, the half height of the body at this bone, so it stays
    // on the surface for thin and fat fish alike.
    c.elipsoide(o.P(b[2]) + glm::vec3(0, (0.15f * g + (s.aleta ? 0.1f : 0.02f)) * L, 0), glm::vec3(fina, (s.aleta ? 0.14f : 0.06f) * L, 0.1f * L),
                b[2], o.m_marca, 0.03f * L);
    // The side fins sit at the half width of the body here, 0.13 * g * L, and their mirrored tilt
    // comes from the sign of sx.
    for (float sx : {-1.0f, 1.0f})
        c.elipsoide(o.P(b[1]) + glm::vec3(sx * 0.13f * g * L, -0.05f * L, 0.05f * L), glm::vec3(0.08f * L, fina, 0.06f * L), b[1], o.m_marca,
                    0.02f * L, glm::angleAxis(sx * 0.5f, glm::vec3(0, 0, 1)));
    // Only a hocico over 1.5 is drawn as a sword. It extends 0.25 * hocico * L forward, so a value
    // of 2 gives half of L.
    if (s.hocico > 1.5f)  // a sword
        c.capsula(o.P(b[0]) + glm::vec3(0, 0, -0.1f * L), o.P(b[0]) + glm::vec3(0, 0, -0.1f * L - 0.25f * s.hocico * L), 0.02f * L,
                  0.003f * L, b[0], o.m_cuerno, 0.02f * L);
    if (s.espinas)
        for (int i = 0; i < 14; ++i) {
            // Turning 2.4 radians per spine, close to the golden angle, scatters the spines
            // without rows. e is the height on a unit sphere and the square root gives the
            // matching radius; i = 0 has e = 1 and points straight up.
            const float a = static_cast<float>(i) * 2.4f, e = std::cos(static_cast<float>(i) * 1.3f);
            const glm::vec3 d = glm::normalize(glm::vec3(std::cos(a) * std::sqrt(1 - e * e), e, std::sin(a) * std::sqrt(1 - e * e)));
            const glm::vec3 base = o.P(b[1]) + d * (0.15f * g * L);
            c.capsula(base, base + d * 0.08f * L, 0.012f * L, 0.002f * L, b[1], o.m_cuerno, 0.01f * L);
        }
    if (s.cuernos) {  // an angler's lure
        const glm::vec3 a = o.P(b[0]) + glm::vec3(0, 0.15f * L, 0), bb = a + glm::vec3(0, 0.12f * L, -0.2f * L);
        c.capsula(a, bb, 0.01f * L, 0.006f * L, b[0], o.m_cuerpo, 0.01f * L);
        c.elipsoide(bb, glm::vec3(0.035f * L), b[0], o.m_ojo, 0.005f * L).sobre = 0.01f * L;
    }
    o.ojos(b[0], o.P(b[0]) + glm::vec3(0, 0.03f * L, 0), 0.035f * L, 0.1f * g * L, 0.05f * L);
    if (s.colmillos)
        c.caja(o.P(b[0]) + glm::vec3(0, -0.04f * L, -0.16f * L), glm::vec3(0.07f, 0.012f, 0.04f) * L, 0.004f * L, b[0], o.m_cuerno, 0.01f * L);
    auto pose = [&](const std::string& n, float t, float u) {
        Pose p = r.reposo();
        // f is tail beats per second and amp the swing in degrees for each bone, which adds up
        // along the chain.
        float f = 1.0f, amp = 10.0f, rueda = 0, sube = 0, pitch = 0;
        if (n == "caminar") { f = 2.0f; amp = 14; }
        if (n == "correr" || n == "nadar") { f = 3.0f; amp = 18; }
        if (n == "golpe" || n == "golpe2") { sube = 0.0f; pitch = -15.0f * golpecito(u, 0.2f, 0.7f); amp = 20; }
        if (n == "dolor") amp = 25.0f * golpecito(u, 0, 1);
        if (n == "morir") { rueda = 180.0f * suave(u / 0.7f); sube = -0.3f * H * u; amp = 8.0f * (1 - u); }
        // The pitch goes from 30 degrees nose up at the start, through level at mid jump, to 30
        // nose down at the end.
        if (n == "saltar") { sube = 0.4f * L * golpecito(u, 0.1f, 0.9f); pitch = 30.0f * std::cos(PI * u); }
        p.raiz = {0, sube + 0.02f * L * std::sin(2 * PI * u), 0};
        // Pitch and roll are set on the head alone, because the rest of the chain inherits them.
        // It sways at 0.3 of the amplitude so the gaze stays steadier than the tail.
        p.local[static_cast<std::size_t>(b[0])] = euler(pitch, amp * 0.3f * std::sin(2 * PI * t * f), rueda);
        // Each bone lags the one before by 0.9 radians, so the bend travels from head to tail.
        for (int i = 1; i < 5; ++i)
            p.local[static_cast<std::size_t>(b[static_cast<std::size_t>(i)])] =
                euler(0, amp * std::sin(2 * PI * t * f - 0.9f * static_cast<float>(i)), 0);
        return p;
    };
    clips_basicos(o, pose);
    return o.terminar(std::max(0.01f, L / 44.0f));
}

// ---- snakes: a chain along the ground that slithers, the head raised to strike
EscenaGlb serpiente(const Especie& s) {
    Obra o(s);
    Rig& r = o.rig;
    const float L = s.largo, rad = 0.045f * L * s.grosor;
    constexpr int N = 10;
    std::array<int, N> b{};
    // Ten joints 0.095 L apart, from -0.45 L to 0.405 L, all at height rad so that a body of that
    // radius just touches the ground.
    for (int i = 0; i < N; ++i)
        b[static_cast<std::size_t>(i)] = r.agregar(i == 0 ? "Head" : "Spine_" + std::to_string(i), i ? b[static_cast<std::size_t>(i - 1)] : -1,
                                                   {0, rad, -0.45f * L + L * 0.95f * static_cast<float>(i) / N});
    r.agregar("Tail_End", b[N - 1], {0, rad * 0.5f, 0.55f * L});
    r.orientar();
    Cuerpo& c = o.cuerpo;
    for (int i = 0; i < N; ++i) {
        const float t = static_cast<float>(i) / N;
        // The thickness falls with the square of t, so the taper is mostly near the tail. The far
        // radius below uses t + 0.1, the t of the next bone, so segments meet without a step: bone
        // 4 ends at 0.8 rad and bone 5 starts there.
        const float rr = rad * (i == 0 ? 1.2f : (1.0f - 0.8f * t * t));
        // Index + 1 is the next joint, and for the last bone it is Tail_End, which is why that one
        // is added right after the loop.
        const glm::vec3 a = o.P(b[static_cast<std::size_t>(i)]), bb = o.P(b[static_cast<std::size_t>(i)] + 1);
        c.capsula(a, bb, rr, rad * (1.0f - 0.8f * (t + 0.1f) * (t + 0.1f)), b[static_cast<std::size_t>(i)],
                  i % 3 == 1 ? o.m_marca : o.m_cuerpo, 0.02f * L);
    }
    c.elipsoide(o.P(b[0]) + glm::vec3(0, 0.2f * rad, -0.6f * rad), glm::vec3(rad * 1.3f, rad * 0.8f, rad * 1.8f), b[0], o.m_cuerpo, 0.02f * L);
    o.ojos(b[0], o.P(b[0]) + glm::vec3(0, 0.5f * rad, -0.6f * rad), rad * 0.3f, rad * 0.9f, rad * 0.9f);
    auto pose = [&](const std::string& n, float t, float u) {
        Pose p = r.reposo();
        float f = 0.6f, amp = 8.0f, alza = 25.0f, rueda = 0;
        if (n == "caminar") { f = 1.2f; amp = 22; }
        if (n == "correr" || n == "nadar") { f = 2.0f; amp = 28; }
        // The strike winds up and then snaps: alza climbs from 25 to 60 degrees near u = 0.375,
        // drops to about -3 at u = 0.55 and is back at 25 by 0.7.
        if (n == "golpe" || n == "golpe2") alza = 25.0f + 35.0f * golpecito(u, 0.15f, 0.6f) - 40.0f * golpecito(u, 0.4f, 0.7f);
        if (n == "dolor") amp = 30.0f * golpecito(u, 0, 1);
        if (n == "morir") { rueda = 170.0f * suave(u / 0.7f); alza = 25.0f * (1 - u); amp = 6; }
        p.raiz = {0, 0, 0};
        p.local[static_cast<std::size_t>(b[0])] = euler(0, 0, rueda);
        // The pitches of bones 1, 2 and 3 are -1, 0.8 and 0.2 times alza and add up to zero, so
        // the chain levels out from the third bone on. Changing one factor without the others
        // would tilt the entire tail.
        p.local[static_cast<std::size_t>(b[1])] = euler(-alza, amp * std::sin(2 * PI * t * f), 0);
        p.local[static_cast<std::size_t>(b[2])] = euler(alza * 0.8f, amp * std::sin(2 * PI * t * f - 0.8f), 0);
        for (int i = 3; i < N; ++i)
            p.local[static_cast<std::size_t>(b[static_cast<std::size_t>(i)])] =
                euler(i == 3 ? alza * 0.2f : 0.0f, amp * std::sin(2 * PI * t * f - 0.8f * static_cast<float>(i)), 0);
        return p;
    };
    clips_basicos(o, pose);
    // Based on the body's radius instead of its length, since a snake is far thinner than it is
    // long.
    return o.terminar(std::max(0.01f, rad / 2.5f));
}

// ---- floating things: slimes (a squashing column), ghosts (a sheet with arms),
// skulls (with a jaw), eyes (with tentacles)
EscenaGlb flotante(const Especie& s) {
    using P = Especie::Plan;
    Obra o(s);
    Rig& r = o.rig;
    const float R = s.alto;  // body radius
    const bool gel = s.plan == P::GELATINA;
    // A slime stands on the ground; the others hover with their root 0.2 R above it.
    const float y0 = gel ? 0.0f : R * 0.2f;
    const int raiz = r.agregar("Root", -1, {0, y0, 0});
    const int medio = r.agregar("Body", raiz, {0, y0 + R * 0.8f, 0});
    // Top is added to Body before any tentacle or jaw, so orientar aims Body up the column and not
    // at a limb.
    const int alto = r.agregar("Top", medio, {0, y0 + R * 1.6f, 0});
    r.agregar("Top_End", alto, {0, y0 + R * 2.2f, 0});
    // These stay empty or at -1 for plans that lack the part, and pose relies on that instead of
    // checking the plan again.
    std::vector<std::array<int, 3>> tent;
    std::array<int, 2> brazo{-1, -1};
    int mandibula = -1;
    if (s.plan == P::OJO)
        for (int i = 0; i < 6; ++i) {
            // Six tentacles, 60 degrees apart. Their joints lie 0.6, 1.05 and 1.5 R from the axis
            // and sink 0.4 R at each step, so the first one is buried inside the eyeball.
            const float a = static_cast<float>(i) * PI / 3.0f;
            const glm::vec3 d(std::cos(a), 0, std::sin(a));
            std::array<int, 3> t{};
            int padre = medio;
            for (int k = 0; k < 3; ++k) {
                // The old padre is passed to agregar before the new index replaces it, which
                // chains each joint to the previous one.
                t[static_cast<std::size_t>(k)] = padre = r.agregar("Tentacle_" + std::to_string(i + 1) + "_" + std::to_string(k + 1), padre,
                                                                   glm::vec3(0, y0 + R * 0.8f, 0) + d * R * (0.6f + 0.45f * static_cast<float>(k)) -
                                                                       glm::vec3(0, R * 0.4f * static_cast<float>(k), 0));
            }
            r.agregar("Tentacle_" + std::to_string(i + 1) + "_End", padre, glm::vec3(0, y0 + R * 0.8f, 0) + d * R * 1.9f - glm::vec3(0, R * 1.4f, 0));
            tent.push_back(t);
        }
    if (s.plan == P::FANTASMA)
        for (int l = 0; l < 2; ++l) {
            const float sx = l ? 1.0f : -1.0f;
            brazo[static_cast<std::size_t>(l)] = r.agregar(std::string("Arm_") + (l ? "R" : "L"), alto, {sx * R * 0.6f, y0 + R * 1.4f, 0});
            r.agregar(std::string("Hand_") + (l ? "R" : "L"), brazo[static_cast<std::size_t>(l)], {sx * R * 1.3f, y0 + R * 0.9f, -R * 0.4f});
        }
    if (s.plan == P::CALAVERA) mandibula = r.agregar("Jaw", medio, {0, y0 + R * 0.6f, -R * 0.2f});
    if (mandibula >= 0) r.agregar("Jaw_End", mandibula, {0, y0 + R * 0.4f, -R * 0.9f});
    r.orientar();
    Cuerpo& c = o.cuerpo;
    switch (s.plan) {
        case P::GELATINA:
            // Three overlapping ellipsoids narrow upwards, one for each bone of the column. The
            // lowest reaches 0.05 R below y = 0, so the base meets the floor with some width.
            c.elipsoide(glm::vec3(0, R * 0.55f, 0), glm::vec3(R * 1.05f, R * 0.6f, R * 1.05f), raiz, o.m_cuerpo, 0.2f * R);
            c.elipsoide(glm::vec3(0, R * 1.0f, 0), glm::vec3(R * 0.75f, R * 0.55f, R * 0.75f), medio, o.m_cuerpo, 0.3f * R);
            c.elipsoide(glm::vec3(0, R * 1.35f, 0), glm::vec3(R * 0.4f, R * 0.35f, R * 0.4f), alto, o.m_cuerpo, 0.3f * R);
            o.ojos(medio, glm::vec3(0, R * 1.05f, 0), R * 0.16f, R * 0.28f, R * 0.62f);
            break;
        case P::FANTASMA:
            c.elipsoide(o.P(alto), glm::vec3(R * 0.55f), alto, o.m_cuerpo, 0.2f * R);
            // The lower end of the sheet follows Root and the upper end Body, through hueso_b, so
            // the cloth bends between the two bones; the next capsule does the same between Top
            // and Body.
            c.capsula(o.P(medio), o.P(raiz), R * 0.6f, R * 0.15f, medio, o.m_cuerpo, 0.3f * R).hueso_b = raiz;
            c.capsula(o.P(alto), o.P(medio), R * 0.5f, R * 0.62f, alto, o.m_cuerpo, 0.2f * R).hueso_b = medio;
            for (int l = 0; l < 2; ++l)
                c.capsula(o.P(brazo[static_cast<std::size_t>(l)]), o.P(brazo[static_cast<std::size_t>(l)] + 1), R * 0.18f, R * 0.1f,
                          brazo[static_cast<std::size_t>(l)], o.m_cuerpo, 0.1f * R);
            o.ojos(alto, o.P(alto), R * 0.12f, R * 0.2f, R * 0.5f);
            break;
        case P::CALAVERA:
            c.elipsoide(o.P(medio) + glm::vec3(0, R * 0.2f, 0), glm::vec3(R * 0.85f, R * 0.8f, R * 0.9f), medio, o.m_cuerpo, 0.2f * R);
            c.elipsoide(o.P(mandibula) + glm::vec3(0, 0, -R * 0.3f), glm::vec3(R * 0.6f, R * 0.3f, R * 0.6f), mandibula, o.m_cuerpo, 0.05f * R);
            for (float sx : {-1.0f, 1.0f})
                c.elipsoide(o.P(medio) + glm::vec3(sx * R * 0.32f, R * 0.2f, -R * 0.75f), glm::vec3(R * 0.24f), medio, o.m_cuerpo, 0.05f * R)
                    .resta = true;
            o.ojos(medio, o.P(medio) + glm::vec3(0, R * 0.12f, 0), R * 0.12f, R * 0.32f, R * 0.62f);
            break;
        case P::OJO:
            c.elipsoide(o.P(medio), glm::vec3(R), medio, o.m_marca, 0.1f * R);
            // The iris is a flattened ellipsoid whose front reaches 1.07 R, just beyond the
            // eyeball's own surface at R.
            c.elipsoide(o.P(medio) + glm::vec3(0, 0, -R * 0.82f), glm::vec3(R * 0.45f, R * 0.45f, R * 0.25f), medio, o.m_ojo, 0.02f * R)
                .sobre = 0.05f * R;
            c.elipsoide(o.P(medio) + glm::vec3(0, 0, -R * 0.95f), glm::vec3(R * 0.2f, R * 0.2f, R * 0.1f), medio, o.m_cuerno, 0.01f * R)
                .sobre = 0.08f * R;
            // Radii shrink along the tentacle: 0.22 to 0.16 R, 0.16 to 0.11 R, then 0.10 to 0.06
            // R, so neighbouring segments nearly match at the joints.
            for (const auto& t : tent)
                for (int k = 0; k < 3; ++k)
                    c.capsula(o.P(t[static_cast<std::size_t>(k)]), o.P(t[static_cast<std::size_t>(k)] + 1), R * (0.22f - 0.06f * static_cast<float>(k)),
                              R * (0.16f - 0.05f * static_cast<float>(k)), t[static_cast<std::size_t>(k)], o.m_cuerpo, 0.08f * R);
            break;
        default: break;
    }
    auto pose = [&](const std::string& n, float, float u) {
        Pose p = r.reposo();
        const float w = 2 * PI * u;
        // aplasta reaches the rig as a pitch of Top, 30 degrees per unit, so the 0.2 of running
        // swings it by 6 degrees.
        float aplasta = 0.06f * std::sin(w), sube = 0, inclina = 0, rueda = 0, boca = 0;
        if (n == "caminar" || n == "correr" || n == "nadar") {
            aplasta = (n == "correr" ? 0.2f : 0.12f) * std::sin(2 * w);
            // A slime makes two hops per clip and rests on the floor between them, because the
            // negative half of the sine is cut. The others drift up and down once.
            sube = gel ? std::max(0.0f, std::sin(2 * w)) * 0.25f * R : 0.1f * R * std::sin(w);
            inclina = gel ? 0.0f : 15.0f;
        }
        if (n == "golpe" || n == "golpe2") {
            inclina = 35.0f * golpecito(u, 0.2f, 0.7f);
            aplasta = -0.25f * golpecito(u, 0.1f, 0.4f) + 0.25f * golpecito(u, 0.4f, 0.7f);
            boca = golpecito(u, 0.2f, 0.8f);
        }
        if (n == "dolor") inclina = -25.0f * golpecito(u, 0, 1);
        // Hovering bodies roll onto their side and sink by y0, the height they floated at; a slime
        // already stands at 0 and only slumps.
        if (n == "morir") { aplasta = -0.6f * suave(u); rueda = gel ? 0.0f : 90.0f * suave(u / 0.7f); sube = gel ? 0.0f : -y0 * suave(u); }
        if (n == "saltar") { sube = 1.2f * R * golpecito(u, 0.2f, 0.8f); aplasta = -0.25f * golpecito(u, 0.0f, 0.25f) + 0.2f * golpecito(u, 0.25f, 0.6f); }
        p.raiz = {0, sube, 0};
        // The lean is split between Root and Body. Body inherits the first half, so the column
        // curves and Top still receives the full angle.
        p.local[static_cast<std::size_t>(raiz)] = euler(inclina * 0.5f, 0, rueda);
        p.local[static_cast<std::size_t>(medio)] = euler(inclina * 0.5f, n == "reposo2" ? 25.0f * std::sin(w) : 0.0f, 0);
        // Squash: the column's bones move closer or apart (the root's offset carries the rest).
        p.local[static_cast<std::size_t>(alto)] = euler(aplasta * 30.0f, 0, 0);
        for (std::size_t i = 0; i < tent.size(); ++i)
            for (int k = 0; k < 3; ++k)
                p.local[static_cast<std::size_t>(tent[i][static_cast<std::size_t>(k)])] =
                    euler(20.0f * std::sin(w * 2 + static_cast<float>(i) + static_cast<float>(k)), 0, 15.0f * std::cos(w + static_cast<float>(i)));
        for (int l = 0; l < 2; ++l)
            if (brazo[static_cast<std::size_t>(l)] >= 0)
                p.local[static_cast<std::size_t>(brazo[static_cast<std::size_t>(l)])] = euler(-50.0f * boca + 10.0f * std::sin(w), 0, 0);
        // The jaw opens with the attack and also chatters twice per clip in every animation; the
        // max lets the chatter only open it, never push it up into the skull.
        if (mandibula >= 0) p.local[static_cast<std::size_t>(mandibula)] = euler(-25.0f * boca - 8.0f * std::max(0.0f, std::sin(w * 2)), 0, 0);
        return p;
    };
    clips_basicos(o, pose);
    return o.terminar(std::max(0.01f, R / 18.0f));
}

}  // namespace gen::modelos::detalle_criaturas
