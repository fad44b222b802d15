// The solids of a human body: trunk and limbs, head with hair and headgear,
// hands. Every size is in metres of the standard figure, scaled by the rig.
#include <cmath>

#include "generador/modelos/humano.h"

namespace gen::modelos {

namespace {

// What the builders below share. The rig, outfit and materials are held by reference and must
// outlive it; the bone indices are its own copy. P gives a bone's position as the rig holds it,
// already scaled, so offsets added to it need their own factor of s.
struct Ctx {
    const Rig& r;
    const HuesosHumano h;
    const Atuendo& a;
    const MaterialesHumano& m;
    float s;  // the rig's scale
    glm::vec3 P(int i) const { return r.hueso(i).pos; }
};

// The cape's least thickness in grid steps: on the far version's coarser
// grid the 6 cm sheet came out with gaps. It grows outward: grown toward the
// body, the cape's colour won patches of the body's back.
constexpr float GROSOR_CAPA_PASOS = 2.0f;

// Stacks overlapping ellipsoids up the spine, each tied to its own bone, then lays clothing and
// monster features over them. Offsets are in standard metres times s, with -z the front and +z the
// back.
void tronco(Ctx& c, Cuerpo& b) {
    const auto& a = c.a;
    const float k = a.corpulencia, s = c.s, sx = a.mujer ? 0.9f : 1.0f;
    const bool armadura = a.torso == Atuendo::Torso::ARMADURA;
    const bool desnudo = a.torso == Atuendo::Torso::DESNUDO;
    const bool vendas = a.torso == Atuendo::Torso::VENDAS;
    // Bare skin and armour are settled first; the other torso kinds, rags and bandages included,
    // use the main cloth.
    const int mt_torso = desnudo ? c.m.piel : armadura ? c.m.metal : c.m.ropa;
    const int mt_pelvis = a.pantalon ? c.m.ropa2 : c.m.piel;
    // Thins the basic trunk ellipsoids to 62 percent. Hump, ribs, belt and skirts are not
    // multiplied by it and keep their full size on a bony figure.
    const float flaco = a.huesudo ? 0.62f : 1.0f;
    const glm::vec3 hips = c.P(c.h.hips), sp = c.P(c.h.spine), sp1 = c.P(c.h.spine1), sp2 = c.P(c.h.spine2);
    b.elipsoide(hips + glm::vec3(0, -0.02f, 0.0f) * s,
                glm::vec3(0.155f * k * (a.mujer ? 1.12f : 1.0f), 0.10f, 0.105f * k) * s * flaco, c.h.hips, mt_pelvis,
                0.05f * s);
    // The belly both moves the waist forward and deepens it: at barriga 1 and normal build the
    // front goes from 10 to 19 cm ahead of the spine, the back from 10 to 13 cm behind it.
    b.elipsoide(sp + glm::vec3(0, 0, -0.03f * a.barriga) * s,
                glm::vec3(0.14f * k * sx, 0.11f, (0.10f * k + a.barriga * 0.06f)) * s * flaco, c.h.spine, mt_torso,
                0.06f * s);
    b.elipsoide(sp1, glm::vec3(0.15f * k * sx, 0.10f, 0.10f * k) * s * flaco, c.h.spine1, mt_torso, 0.06f * s);
    // Half-width of the chest, widened up to 22 percent by muscle: 0.178 becomes about 0.217 at
    // musculo 1.
    const float pecho = (a.mujer ? 0.155f : 0.178f) * k * (1.0f + a.musculo * 0.22f);
    b.elipsoide(sp2 + glm::vec3(0, 0.02f, 0) * s, glm::vec3(pecho, 0.15f, 0.112f * k) * s * flaco, c.h.spine2,
                mt_torso, 0.06f * s);
    if (a.mujer && !a.huesudo)
        for (float x : {-0.068f, 0.068f})
            b.elipsoide(sp2 + glm::vec3(x, 0.0f, -0.085f) * s, glm::vec3(0.062f, 0.058f, 0.055f) * s, c.h.spine2,
                        mt_torso, 0.05f * s);
    // The hump takes the torso's material, so it looks clothed when the trunk is.
    if (a.joroba)
        b.elipsoide(sp2 + glm::vec3(0, 0.04f, 0.09f) * s, glm::vec3(0.16f, 0.12f, 0.09f) * s, c.h.spine2, mt_torso,
                    0.08f * s);
    // Neck (the head's part carries on above).
    b.capsula(sp2 + glm::vec3(0, 0.10f, 0) * s, c.P(c.h.neck) + glm::vec3(0, 0.04f, 0) * s, 0.056f * s * k,
              0.052f * s, c.h.neck, vendas ? c.m.ropa : c.m.piel, 0.04f * s);
    if (a.huesudo) {  // ribs and spine showing
        b.capsula(hips, sp2, 0.03f * s, 0.03f * s, c.h.spine1, c.m.piel, 0.02f * s);
        // Four flat discs 4 cm apart, from 2 cm below Spine1 to 10 cm above it. Their half-width
        // of 0.13 passes the thinned trunk's 0.093 at normal build, which is what makes them stand
        // out as ribs.
        for (int i = 0; i < 4; ++i)
            b.elipsoide(sp1 + glm::vec3(0, 0.04f * static_cast<float>(i) - 0.02f, -0.02f) * s,
                        glm::vec3(0.13f, 0.012f, 0.09f) * s, c.h.spine1, c.m.piel, 0.015f * s);
    }
    // The belt follows the waist's width and belly with 1.2 cm to spare, so a change to the waist
    // ellipsoid needs one here too. A bare torso gets none even when cinturon is set.
    if (a.cinturon && !desnudo) {
        b.elipsoide(sp + glm::vec3(0, -0.06f, 0) * s,
                    glm::vec3(0.148f * k * sx + 0.012f, 0.03f, 0.108f * k + 0.012f + a.barriga * 0.04f) * s,
                    c.h.spine, c.m.cuero, 0.01f * s)
            .sobre = 0.01f * s;
        // The buckle keeps just ahead of the belt as the belly grows: its face is at 12.5 cm
        // against the belt's 12 with no belly, and at 17.5 against 16 with a full one.
        b.caja(sp + glm::vec3(0, -0.06f, -0.115f * k - a.barriga * 0.05f) * s, glm::vec3(0.025f, 0.022f, 0.01f) * s,
               0.004f * s, c.h.spine, c.m.metal2, 0.004f * s)
            .sobre = 0.01f * s;
    }
    // A tunic or rags bring a skirt of their own in the main cloth; falda adds one to other
    // outfits and, where both hold, its ropa2 wins.
    if (a.torso == Atuendo::Torso::TUNICA || a.torso == Atuendo::Torso::HARAPOS || a.falda)
        b.elipsoide(hips + glm::vec3(0, -0.09f, 0) * s, glm::vec3(0.175f * k, 0.15f, 0.13f * k) * s, c.h.hips,
                    a.falda ? c.m.ropa2 : c.m.ropa, 0.04f * s);
    // Armour covers the hips with a wider shell, runs a trim ridge down the front of the chest and
    // sets a metal bar across its top.
    if (armadura) {
        b.elipsoide(hips + glm::vec3(0, -0.08f, 0) * s, glm::vec3(0.18f * k, 0.13f, 0.135f * k) * s, c.h.hips,
                    c.m.metal, 0.03f * s);
        b.capsula(sp2 + glm::vec3(0, -0.05f, -0.12f * k) * s, sp2 + glm::vec3(0, 0.12f, -0.10f * k) * s, 0.018f * s,
                  0.018f * s, c.h.spine2, c.m.metal2, 0.02f * s)
            .sobre = 0.006f * s;
        b.capsula(sp2 + glm::vec3(-0.08f, 0.16f, 0) * s, sp2 + glm::vec3(0.08f, 0.16f, 0) * s, 0.06f * s,
                  0.06f * s, c.h.spine2, c.m.metal, 0.03f * s);
    }
    if (a.capa) {
        // The cloth is thicker than it would be: a sheet thinner than the
        // mesher's grid falls between its samples and comes out in tatters.
        auto& cp = b.caja(sp1 + glm::vec3(0, -0.22f, 0.16f * k) * s, glm::vec3(0.2f * k, 0.5f, 0.03f) * s,
                          0.01f * s, c.h.spine2, c.m.capa, 0.02f * s, glm::angleAxis(glm::radians(9.0f),
                                                                                      glm::vec3(1, 0, 0)));
        cp.hueso_b = -1;
        // Two steps of the trunk's standard 4.2 cm grid come to 8.4 cm, against the 6 cm of the
        // box itself, whose sizes are half-extents.
        cp.grosor_pasos = GROSOR_CAPA_PASOS;
        cp.crece = glm::vec3(0, 0, 1);  // away from the back it hangs on
    }
    // Two tapering capsules that meet at p1 with the same 3.5 cm radius, so the bend shows no
    // step. Both are tied to the hips, so the tail moves stiffly with them.
    if (a.cola) {
        const glm::vec3 p0 = hips + glm::vec3(0, -0.02f, 0.1f) * s, p1 = hips + glm::vec3(0, -0.3f, 0.35f) * s,
                        p2 = hips + glm::vec3(0, -0.55f, 0.65f) * s;
        b.capsula(p0, p1, 0.05f * s, 0.035f * s, c.h.hips, c.m.piel, 0.04f * s);
        b.capsula(p1, p2, 0.035f * s, 0.012f * s, c.h.hips, c.m.piel, 0.02f * s);
    }
}

// Builds each arm as shoulder, upper arm and forearm capsules, one bone each, then adds the joint
// ball, glove cuff and shoulder plates. The hand is made by manos in another mesh.
void brazos(Ctx& c, Cuerpo& b) {
    const auto& a = c.a;
    const float k = a.corpulencia, s = c.s, flaco = a.huesudo ? 0.5f : 1.0f;
    const bool armadura = a.torso == Atuendo::Torso::ARMADURA;
    const bool toga = a.torso == Atuendo::Torso::TOGA;
    // Rags are left out of mangas: they still cloth the upper arm below, but a glove cuff may be
    // drawn with them.
    const bool mangas = a.torso == Atuendo::Torso::CAMISA || a.torso == Atuendo::Torso::TUNICA || toga ||
                        a.torso == Atuendo::Torso::VENDAS;
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        const glm::vec3 sh = c.P(c.h.shoulder[u]), arm = c.P(c.h.arm[u]), fa = c.P(c.h.forearm[u]),
                        hd = c.P(c.h.hand[u]);
        const glm::vec3 dir = glm::normalize(hd - fa);
        const int mt_sup = armadura ? c.m.metal : mangas || a.torso == Atuendo::Torso::HARAPOS ? c.m.ropa : c.m.piel;
        // Shirt and tunic stop at the elbow; of the cloth outfits, just robe and bandages reach
        // down the forearm.
        const int mt_inf = armadura ? c.m.metal : (toga || a.torso == Atuendo::Torso::VENDAS) ? c.m.ropa : c.m.piel;
        // Starts 30 percent of the way from shoulder to arm, where the chest already covers it,
        // and swells with muscle toward the arm: 5.8 cm becomes about 7.5 at musculo 1.
        b.capsula(glm::mix(sh, arm, 0.3f), arm, 0.055f * s * k * flaco, 0.058f * s * k * (1 + a.musculo * 0.3f) * flaco,
                  c.h.shoulder[u], mt_sup, 0.05f * s);
        b.capsula(arm, fa, 0.052f * s * k * (1 + a.musculo * 0.3f) * flaco, 0.041f * s * k * flaco, c.h.arm[u], mt_sup,
                  0.03f * s);
        // Ends 1.2 cm short of the hand bone. A robe flares to 5.5 cm at the wrist instead of
        // narrowing to 3.1, which forms the wide sleeve.
        b.capsula(fa, hd - dir * 0.012f * s, 0.041f * s * k * flaco, (toga ? 0.055f : 0.031f) * s * k, c.h.forearm[u],
                  mt_inf, 0.02f * s);
        // A 3 cm ball over a thinned elbow of about 2 cm radius at normal build, so the joint
        // shows as a knob.
        if (a.huesudo) b.elipsoide(fa, glm::vec3(0.03f) * s, c.h.forearm[u], c.m.piel, 0.01f * s);
        // The cuff covers the last 45 percent of the forearm. Outfits in mangas and armour skip
        // it, while manos still colours the hand for them.
        if (!armadura && !mangas && a.guantes)
            b.capsula(glm::mix(fa, hd, 0.55f), hd, 0.036f * s * k, 0.034f * s * k, c.h.forearm[u], c.m.cuero,
                      0.01f * s)
                .sobre = 0.006f * s;
        // Armour brings shoulder plates even without hombreras. The trim tops out 9.5 cm above the
        // arm bone and the plate 8.5, so about a centimetre of trim shows.
        if (a.hombreras || armadura) {
            b.elipsoide(arm + glm::vec3(0, 0.03f, 0) * s, glm::vec3(0.085f, 0.055f, 0.08f) * s * k, c.h.arm[u],
                        c.m.metal, 0.02f * s)
                .sobre = 0.01f * s;
            b.elipsoide(arm + glm::vec3(0, 0.075f, 0) * s, glm::vec3(0.05f, 0.02f, 0.05f) * s * k, c.h.arm[u],
                        c.m.metal2, 0.02f * s)
                .sobre = 0.005f * s;
        }
    }
}

// Builds thigh, shin and two-part foot for each leg, then robe, boots and claws over them.
// Trousers and boots are mostly a choice of material on the same solids.
void piernas(Ctx& c, Cuerpo& b) {
    const auto& a = c.a;
    const float k = a.corpulencia, s = c.s, flaco = a.huesudo ? 0.5f : 1.0f;
    const bool armadura = a.torso == Atuendo::Torso::ARMADURA;
    const bool toga = a.torso == Atuendo::Torso::TOGA;
    const bool vendas = a.torso == Atuendo::Torso::VENDAS;
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        const glm::vec3 up = c.P(c.h.upleg[u]), lg = c.P(c.h.leg[u]), ft = c.P(c.h.foot[u]), toe = c.P(c.h.toe[u]);
        // Robe and bandages take the main cloth whatever pantalon says; after them trousers give
        // ropa2, and bare skin is left for the rest. Armour changes the shin but not the thigh.
        const int mt_muslo = toga ? c.m.ropa : (a.pantalon || vendas) ? (vendas ? c.m.ropa : c.m.ropa2) : c.m.piel;
        const int mt_canilla = toga ? c.m.ropa : armadura ? c.m.metal : mt_muslo;
        b.capsula(up + glm::vec3(0, 0.02f, 0) * s, lg, 0.088f * s * k * flaco, 0.056f * s * k * flaco, c.h.upleg[u],
                  mt_muslo, 0.05f * s);
        b.capsula(lg, ft, 0.054f * s * k * flaco, 0.037f * s * k * flaco, c.h.leg[u], mt_canilla, 0.03f * s);
        // The calf sits 13 cm below the knee and 2.5 cm behind the bone line. A bony leg gets a
        // knee ball instead, 3.5 cm against a thinned knee of 2.8 at normal build.
        if (!a.huesudo)
            b.elipsoide(lg + glm::vec3(0, -0.13f, 0.025f) * s, glm::vec3(0.05f, 0.1f, 0.05f) * s * k, c.h.leg[u],
                        mt_canilla, 0.04f * s);
        else
            b.elipsoide(lg, glm::vec3(0.035f) * s, c.h.leg[u], c.m.piel, 0.01f * s);
        // The legs are 9 cm from the midline and the cone starts 13 cm wide, so at standard hips
        // the two overlap in the middle. Each spans thigh and shin, hence the second bone.
        if (toga) {  // the robe: a wide cone around each leg, blended into one skirt
            b.capsula(up + glm::vec3(0, 0.03f, 0) * s, ft + glm::vec3(0, 0.02f, 0) * s, 0.13f * s * k, 0.15f * s * k,
                      c.h.upleg[u], c.m.ropa, 0.12f * s)
                .hueso_b = c.h.leg[u];
        }
        // Barefoot wins over boots here, and the boot shaft below checks it too.
        const int mt_pie = a.descalzo ? c.m.piel : a.botas ? c.m.cuero : c.m.ropa2;
        const glm::vec3 talon = ft + glm::vec3(0, -0.045f, 0.03f) * s;
        // The foot is cut 60 percent of the way from ankle to toe. Both capsules share that point
        // and its 4 cm radius, so the sole stays joined while the front part bends with the toe
        // bone.
        b.capsula(talon, glm::mix(ft, toe, 0.6f) + glm::vec3(0, -0.025f, 0) * s, 0.042f * s, 0.04f * s, c.h.foot[u],
                  mt_pie, 0.02f * s);
        b.capsula(glm::mix(ft, toe, 0.6f) + glm::vec3(0, -0.025f, 0) * s, toe + glm::vec3(0, -0.005f, -0.03f) * s,
                  0.04f * s, 0.033f * s, c.h.toe[u], mt_pie, 0.02f * s);
        // The shaft starts 45 percent down the shin, where the leg is about 4.6 cm thick in radius
        // and the boot 5, so the top edge stands out by a few millimetres.
        if (a.botas && !a.descalzo)
            b.capsula(glm::mix(lg, ft, 0.45f), ft, 0.05f * s * k, 0.046f * s, c.h.leg[u], armadura ? c.m.metal : c.m.cuero,
                      0.015f * s)
                .sobre = 0.006f * s;
        // Three claws per foot, fanned by the 1.3 factor: the outer ones go from 2.5 cm off centre
        // at the root to 3.25 at the tip.
        if (a.garras)
            for (float dx : {-0.025f, 0.0f, 0.025f})
                b.capsula(toe + glm::vec3(dx, -0.01f, -0.02f) * s, toe + glm::vec3(dx * 1.3f, -0.02f, -0.07f) * s,
                          0.012f * s, 0.003f * s, c.h.toe[u], c.m.metal2, 0.005f * s);
    }
}

// Builds wrist, palm and fifteen finger capsules per hand. Claws enlarge the local s by 1.2, but
// positions along the hand use c.s, so the thicker shapes still sit on the rig's bones. Body girth
// does not count here.
void manos(Ctx& c, Cuerpo& b) {
    const auto& a = c.a;
    const float s = c.s * (a.garras ? 1.2f : 1.0f), k = a.huesudo ? 0.6f : 1.0f;
    const bool armadura = a.torso == Atuendo::Torso::ARMADURA;
    // Armour hides gloves, and gloves hide bandages, in the order tested.
    const int mt = armadura ? c.m.metal : a.guantes ? c.m.cuero : a.torso == Atuendo::Torso::VENDAS ? c.m.ropa : c.m.piel;
    for (int l = 0; l < 2; ++l) {
        const auto u = static_cast<std::size_t>(l);
        const auto& hh = c.r.hueso(c.h.hand[u]);
        // The hand's own y axis runs from wrist to fingers, so dir follows the frame that the rig
        // gives the hand.
        const glm::vec3 o = hh.pos, dir = hh.giro * glm::vec3(0, 1, 0);
        // Reaches 5 cm back into the forearm, which ends 1.2 cm short of the hand in the trunk's
        // mesh, so the two separate meshes overlap by about 3.8 cm at the wrist. It is shared
        // between forearm and hand bones so that the overlap bends with both.
        b.capsula(o - dir * 0.05f * c.s, o + dir * 0.01f * c.s, 0.029f * c.s, 0.027f * c.s, c.h.forearm[u], mt,
                  0.02f * c.s)
            .hueso_b = c.h.hand[u];
        // The radii are given in the hand's frame: width, length along the fingers and a thin 1.9
        // cm across the palm. Without the rotation the palm would lie along the world axes.
        b.elipsoide(o + dir * 0.048f * c.s, glm::vec3(0.041f * k, 0.05f, 0.019f) * s, c.h.hand[u], mt, 0.015f * c.s,
                    hh.giro);
        for (int d = 0; d < 5; ++d)
            for (int f = 0; f < 3; ++f) {
                const int hb = c.h.dedo[u][static_cast<std::size_t>(d)][static_cast<std::size_t>(f)];
                const glm::vec3 p0 = c.P(hb);
                // The last phalanx has no bone after it, so its tip is extended from the middle
                // one at 80 percent of that length: 2.5 cm on the index gives a 2 cm tip.
                glm::vec3 p1 = f < 2 ? c.P(c.h.dedo[u][static_cast<std::size_t>(d)][static_cast<std::size_t>(f + 1)])
                                     : p0 + (p0 - c.P(c.h.dedo[u][static_cast<std::size_t>(d)][1])) * 0.8f;
                // A claw stretches the tip to 1.8 times, so the index's 2 cm become 3.6.
                if (a.garras && f == 2) p1 = p0 + (p1 - p0) * 1.8f;
                const float r0 = (d == 0 ? 0.012f : 0.0102f) * s * k, r1 = r0 * (f == 2 ? 0.75f : 0.9f);
                b.capsula(p0, p1, r0, r1, hb, (a.garras && f == 2) ? c.m.metal2 : mt, 0.006f * c.s);
            }
    }
}

// Adds the chosen hairstyle to the head. Sizes follow cabeza_grande through s, and what is made
// here carries the hair material, which the UV split later looks for.
void pelo(Ctx& c, Cuerpo& b, glm::vec3 hd) {
    const auto& a = c.a;
    const float s = c.s * a.cabeza_grande;
    using Pe = Atuendo::Peinado;
    // Returns the solid already stored in b, so a caller may still change it.
    auto e = [&](glm::vec3 off, glm::vec3 r, float suave = 0.03f) -> Solido& {
        Solido& x = b.elipsoide(hd + off * s, r * s, c.h.head, c.m.pelo, suave * s);
        x.sobre = 0.006f * s;
        return x;
    };
    if (a.peinado == Pe::CALVO) return;
    // The crest returns early, leaving the rest of the scalp bare.
    if (a.peinado == Pe::CRESTA) {
        b.caja(hd + glm::vec3(0, 0.20f, 0.01f) * s, glm::vec3(0.016f, 0.035f, 0.095f) * s, 0.01f * s, c.h.head, c.m.pelo,
               0.03f * s)
            .sobre = 0.006f * s;
        return;
    }
    // The other styles share these two: crown and back of the head. The crown reaches 22 cm above
    // the head bone against the skull's 20.7, leaving about 1.3 cm of hair. Short hair is just
    // this pair.
    e({0, 0.148f, 0.012f}, {0.098f, 0.072f, 0.106f});
    e({0, 0.10f, 0.04f}, {0.097f, 0.09f, 0.085f});
    if (a.peinado == Pe::MEDIO || a.peinado == Pe::LARGO) {
        e({-0.07f, 0.06f, 0.02f}, {0.03f, 0.08f, 0.07f});
        e({0.07f, 0.06f, 0.02f}, {0.03f, 0.08f, 0.07f});
    }
    if (a.peinado == Pe::LARGO) {
        // Long hair runs from the head down to the upper back. Its lower end is scaled by c.s
        // because the trunk does not grow with the head, and the second bone lets that end follow
        // the chest.
        Solido& x = b.capsula(hd + glm::vec3(0, 0.09f, 0.07f) * s, c.P(c.h.spine2) + glm::vec3(0, -0.02f, 0.11f) * c.s,
                              0.085f * s, 0.06f * s, c.h.head, c.m.pelo, 0.05f * s);
        x.hueso_b = c.h.spine2;
        x.sobre = 0.006f * s;
    }
    if (a.peinado == Pe::COLA) {
        // The ponytail hangs from the head bone alone, so it swings stiffly with the head.
        Solido& x = b.capsula(hd + glm::vec3(0, 0.13f, 0.095f) * s, hd + glm::vec3(0, -0.12f, 0.13f) * s, 0.035f * s,
                              0.018f * s, c.h.head, c.m.pelo, 0.03f * s);
        x.sobre = 0.006f * s;
    }
    if (a.peinado == Pe::RODETE) e({0, 0.17f, 0.075f}, {0.048f, 0.045f, 0.048f}, 0.02f);
}

// Adds one piece of headgear, or none. It must run before the face is built, as cabeza does,
// because the hood and the closed helmet carve into what is there. Hair is still made beneath, so
// shells have to clear it.
void tocado(Ctx& c, Cuerpo& b, glm::vec3 hd) {
    const auto& a = c.a;
    const float s = c.s * a.cabeza_grande;
    using Ca = Atuendo::Cabeza;
    switch (a.cabeza) {
        case Ca::NADA: break;
        case Ca::CAPUCHA: {
            b.elipsoide(hd + glm::vec3(0, 0.09f, 0.02f) * s, glm::vec3(0.125f, 0.14f, 0.13f) * s, c.h.head, c.m.capa,
                        0.03f * s);
            b.capsula(hd + glm::vec3(0, 0.02f, 0.05f) * s, c.P(c.h.neck) + glm::vec3(0, -0.06f, 0.04f) * c.s, 0.1f * s,
                      0.13f * s, c.h.neck, c.m.capa, 0.04f * s);
            // The face opening, carved once both hood solids exist. It spans from 22 to 6 cm ahead
            // of the head bone and the hood's front is at 11, so it cuts about 5 cm deep.
            Solido& x = b.elipsoide(hd + glm::vec3(0, 0.07f, -0.14f) * s, glm::vec3(0.085f, 0.1f, 0.08f) * s, c.h.head,
                                    c.m.capa, 0.02f * s);
            x.resta = true;
            break;
        }
        case Ca::YELMO:
        case Ca::CUERNOS_YELMO:
        case Ca::YELMO_ABIERTO: {
            // The closed helmet goes down to 4.5 cm below the head bone; the open ones sit higher
            // and end 2 cm above it, leaving the jaw bare.
            const bool cerrado = a.cabeza == Ca::YELMO;
            b.elipsoide(hd + glm::vec3(0, cerrado ? 0.09f : 0.12f, 0.0f) * s,
                        glm::vec3(0.112f, cerrado ? 0.135f : 0.1f, 0.122f) * s, c.h.head, c.m.metal, 0.02f * s);
            b.capsula(hd + glm::vec3(0, 0.2f, -0.11f) * s, hd + glm::vec3(0, 0.23f, 0.1f) * s, 0.014f * s, 0.01f * s,
                      c.h.head, c.m.metal2, 0.02f * s);
            if (cerrado) {
                // The visor slit, 1.8 cm high and centred at 0.095, the same height as the eyes in
                // cabeza; moving one means moving the other.
                b.caja(hd + glm::vec3(0, 0.095f, -0.12f) * s, glm::vec3(0.075f, 0.009f, 0.05f) * s, 0.003f * s, c.h.head,
                       c.m.metal, 0.004f * s)
                    .resta = true;
            } else {
                b.capsula(hd + glm::vec3(0, 0.14f, -0.12f) * s, hd + glm::vec3(0, 0.07f, -0.125f) * s, 0.011f * s,
                          0.009f * s, c.h.head, c.m.metal, 0.01f * s);
            }
            if (a.cabeza == Ca::CUERNOS_YELMO)
                for (float sx : {-1.0f, 1.0f}) {
                    glm::vec3 p0 = hd + glm::vec3(sx * 0.1f, 0.15f, 0) * s, p1 = hd + glm::vec3(sx * 0.19f, 0.2f, -0.02f) * s,
                              p2 = hd + glm::vec3(sx * 0.21f, 0.32f, -0.05f) * s;
                    b.capsula(p0, p1, 0.03f * s, 0.02f * s, c.h.head, c.m.metal2, 0.015f * s);
                    b.capsula(p1, p2, 0.02f * s, 0.004f * s, c.h.head, c.m.metal2, 0.01f * s);
                }
            break;
        }
        // A flat brim, then a cone in two capsules that meet at the same point and 3.5 cm radius,
        // its tip bent back and to one side. The band is 2 mm wider than the cone, enough to show
        // on it.
        case Ca::SOMBRERO:
            b.elipsoide(hd + glm::vec3(0, 0.165f, 0.0f) * s, glm::vec3(0.21f, 0.012f, 0.21f) * s, c.h.head, c.m.ropa,
                        0.02f * s);
            b.capsula(hd + glm::vec3(0, 0.17f, 0.0f) * s, hd + glm::vec3(0.0f, 0.42f, 0.07f) * s, 0.105f * s, 0.035f * s,
                      c.h.head, c.m.ropa, 0.02f * s);
            b.capsula(hd + glm::vec3(0.0f, 0.42f, 0.07f) * s, hd + glm::vec3(0.04f, 0.5f, 0.16f) * s, 0.035f * s,
                      0.006f * s, c.h.head, c.m.ropa, 0.02f * s);
            b.elipsoide(hd + glm::vec3(0, 0.185f, 0.0f) * s, glm::vec3(0.107f, 0.018f, 0.107f) * s, c.h.head,
                        c.m.metal2, 0.005f * s)
                .sobre = 0.004f * s;
            break;
        case Ca::CORONA:
        case Ca::TIARA: {
            // The crown's eight points divide a full turn, 45 degrees apart on a ring of 10 cm;
            // the loop stops at seven eighths, so none falls twice on the first.
            const int puntas = a.cabeza == Ca::CORONA ? 8 : 5;
            for (int i = 0; i < puntas; ++i) {
                float ang = (a.cabeza == Ca::CORONA ? 6.2832f : 2.4f) * static_cast<float>(i) / static_cast<float>(puntas) -
                            (a.cabeza == Ca::CORONA ? 0.0f : 1.2f + 1.5708f);
                glm::vec3 d(std::cos(ang), 0, std::sin(ang));
                if (a.cabeza == Ca::TIARA) d = glm::vec3(std::cos(ang + 1.5708f), 0, -std::sin(ang + 1.5708f));
                glm::vec3 base = hd + (glm::vec3(0, 0.17f, 0.0f) + d * 0.1f) * s;
                b.capsula(base, base + glm::vec3(0, a.cabeza == Ca::CORONA ? 0.06f : 0.03f, 0) * s, 0.016f * s,
                          0.004f * s, c.h.head, c.m.metal2, 0.012f * s)
                    .sobre = 0.01f * s;
            }
            if (a.cabeza == Ca::TIARA)
                b.elipsoide(hd + glm::vec3(0, 0.17f, -0.1f) * s, glm::vec3(0.014f) * s, c.h.head, c.m.magia, 0.002f * s)
                    .sobre = 0.01f * s;
            break;
        }
        case Ca::PANUELO:
            // Just larger than the crown of hair: 2 mm more in width and depth, with both tops at
            // 22 cm. Thicker hair would need a larger scarf.
            b.elipsoide(hd + glm::vec3(0, 0.14f, 0.012f) * s, glm::vec3(0.1f, 0.08f, 0.108f) * s, c.h.head, c.m.ropa2,
                        0.02f * s)
                .sobre = 0.01f * s;
            b.capsula(hd + glm::vec3(0, 0.12f, 0.1f) * s, hd + glm::vec3(0.03f, 0.02f, 0.16f) * s, 0.02f * s,
                      0.012f * s, c.h.head, c.m.ropa2, 0.02f * s);
            break;
    }
}

// Builds the head in an order that matters, since a carving cuts what was added before it:
// headgear, skull and jaw, eye sockets, then eyes and features, and hair last. Sizes use the
// enlarged s, while points on the neck keep c.s.
void cabeza(Ctx& c, Cuerpo& b) {
    const auto& a = c.a;
    const float s = c.s * a.cabeza_grande;
    const glm::vec3 hd = c.P(c.h.head);
    const bool vendas = a.torso == Atuendo::Torso::VENDAS;
    const int mt_piel = vendas ? c.m.ropa : c.m.piel;
    // Headgear first: the carvings of a hood or visor then leave the face whole.
    tocado(c, b, hd);
    // Thickness at the neck follows the body and at the top the enlarged head, and the second bone
    // lets the joint bend between them.
    b.capsula(c.P(c.h.neck) - glm::vec3(0, 0.0f, 0) * c.s, hd + glm::vec3(0, 0.04f, 0.01f) * s, 0.05f * c.s,
              0.05f * s, c.h.neck, vendas ? c.m.ropa : c.m.piel, 0.03f * s)
        .hueso_b = c.h.head;
    b.elipsoide(hd + glm::vec3(0, 0.10f, 0.005f) * s, glm::vec3(0.091f, 0.107f, 0.101f) * s, c.h.head, mt_piel,
                0.04f * s);
    const float mandibula = a.calavera ? 0.055f : a.mujer ? 0.06f : 0.068f;
    b.elipsoide(hd + glm::vec3(0, 0.035f, -0.035f) * s, glm::vec3(mandibula, 0.062f, 0.07f) * s, c.h.head, mt_piel,
                0.05f * s);
    b.elipsoide(hd + glm::vec3(0, 0.005f, -0.07f) * s, glm::vec3(0.032f, 0.028f, 0.03f) * s, c.h.head, mt_piel,
                0.03f * s);
    // A skull has no nose, and brow ridges are for men's faces.
    if (!a.calavera) {
        b.capsula(hd + glm::vec3(0, 0.098f, -0.094f) * s, hd + glm::vec3(0, 0.066f, -0.116f) * s, 0.011f * s,
                  a.orejas_largas ? 0.014f * s : 0.016f * s, c.h.head, mt_piel, 0.02f * s);
        if (!a.mujer)
            b.capsula(hd + glm::vec3(-0.046f, 0.117f, -0.084f) * s, hd + glm::vec3(0.046f, 0.117f, -0.084f) * s,
                      0.013f * s, 0.013f * s, c.h.head, mt_piel, 0.03f * s);
    }
    // Both sockets are carved in a loop of their own before the eyes go in; carved afterwards they
    // would cut the eyeballs too.
    for (float sx : {-1.0f, 1.0f}) {
        Solido& cuenca = b.elipsoide(hd + glm::vec3(sx * 0.035f, 0.095f, -0.1f) * s,
                                     glm::vec3(a.calavera ? 0.026f : 0.02f) * s, c.h.head, mt_piel, 0.012f * s);
        cuenca.resta = true;
    }
    for (float sx : {-1.0f, 1.0f}) {
        // A living eye comes forward to 10.35 cm, just past the skull's front at 9.6. In a skull
        // it is smaller and stops at 9.3 inside a wider socket, so it looks sunken.
        b.elipsoide(hd + glm::vec3(sx * 0.035f, 0.095f, a.calavera ? -0.082f : -0.087f) * s,
                    glm::vec3(a.calavera ? 0.011f : 0.0165f) * s, c.h.head, c.m.ojos, 0.001f * s)
            .sobre = 0.004f * s;
        if (!a.calavera) {
            if (a.orejas_largas) {
                b.capsula(hd + glm::vec3(sx * 0.09f, 0.09f, 0.01f) * s, hd + glm::vec3(sx * 0.17f, 0.17f, 0.05f) * s,
                          0.022f * s, 0.004f * s, c.h.head, mt_piel, 0.02f * s);
            } else {
                b.elipsoide(hd + glm::vec3(sx * 0.093f, 0.09f, 0.005f) * s, glm::vec3(0.014f, 0.03f, 0.021f) * s,
                            c.h.head, mt_piel, 0.015f * s);
            }
        }
        if (a.cuernos) {
            glm::vec3 p0 = hd + glm::vec3(sx * 0.06f, 0.17f, -0.03f) * s, p1 = hd + glm::vec3(sx * 0.11f, 0.24f, 0.0f) * s,
                      p2 = hd + glm::vec3(sx * 0.12f, 0.33f, 0.06f) * s;
            b.capsula(p0, p1, 0.025f * s, 0.017f * s, c.h.head, c.m.metal2, 0.015f * s);
            b.capsula(p1, p2, 0.017f * s, 0.003f * s, c.h.head, c.m.metal2, 0.008f * s);
        }
        // Tusks point up, from 3 cm above the head bone at the root to 7.5 at the tip.
        if (a.colmillos)
            b.capsula(hd + glm::vec3(sx * 0.025f, 0.03f, -0.095f) * s, hd + glm::vec3(sx * 0.028f, 0.075f, -0.105f) * s,
                      0.008f * s, 0.002f * s, c.h.head, c.m.metal2, 0.003f * s);
    }
    // The nose hole of a skull, carved after the face so that it cuts into it.
    if (a.calavera)
        b.capsula(hd + glm::vec3(0, 0.07f, -0.1f) * s, hd + glm::vec3(0, 0.055f, -0.11f) * s, 0.012f * s, 0.008f * s,
                  c.h.head, mt_piel, 0.005f * s)
            .resta = true;
    // Skulls and bandaged heads get no hair whatever peinado says.
    if (!a.calavera && !vendas) pelo(c, b, hd);
    // The beard is separate from the hairstyle, so a bald man can have one. It uses the hair
    // material and so counts as hair in the mask.
    if (a.barba && !a.mujer) {
        b.elipsoide(hd + glm::vec3(0, 0.02f, -0.065f) * s, glm::vec3(0.072f, 0.065f, 0.05f) * s, c.h.head, c.m.pelo,
                    0.02f * s)
            .sobre = 0.008f * s;
        b.capsula(hd + glm::vec3(0, 0.0f, -0.08f) * s, hd + glm::vec3(0, -0.07f, -0.075f) * s, 0.04f * s, 0.015f * s,
                  c.h.head, c.m.pelo, 0.02f * s);
    }
}

}  // namespace

// Fills three separate sets of solids so that each can be meshed on its own grid. The scale comes
// from the rig's crown height, where 1.78 m is 1 and 2.67 m is 1.5, so longer legs or neck also
// thicken the body. agregar_humano derives its grid spacing by the same formula, and the two
// should change together.
PartesHumano partes_humano(const Rig& rig, const Atuendo& a, const MaterialesHumano& m) {
    Ctx c{rig, huesos_humano(rig), a, m, rig.hueso(rig.buscar("HeadTop_End")).pos.y / 1.78f};
    PartesHumano p;
    tronco(c, p.cuerpo);
    brazos(c, p.cuerpo);
    piernas(c, p.cuerpo);
    cabeza(c, p.cabeza);
    manos(c, p.manos);
    return p;
}

}  // namespace gen::modelos
