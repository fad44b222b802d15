/*
 * Builds the human skeleton from a set of proportions and turns it into three skinned meshes in a
 * scene. rig_humano places the bones by name and huesos_humano later finds them by the same names,
 * so the two must spell them alike. agregar_humano adds bones, then materials, then asks
 * partes_humano for the solids, which carry the material indices just made. It meshes trunk, head
 * and hands on separate grids, and last splits the hair's UVs from the rest so that one small mask
 * can serve different models.
 */
#include "generador/modelos/humano.h"

#include <algorithm>
#include <cmath>

namespace gen::modelos {

Rig rig_humano(const Proporciones& pr) {
    Rig r;
    const float s = 1.0f * pr.altura;
    auto v = [&](float x, float y, float z) { return glm::vec3(x, y, z) * s; };
    // The ankle height is fixed and the leg stretches above it, so the feet stay put: piernas 1
    // gives knee 0.50, hip 0.92 and Hips 0.95, while 1.2 gives 0.584, 1.088 and 1.118, and the
    // trunk rises with them.
    const float tobillo = 0.08f, rodilla = tobillo + 0.42f * pr.piernas, cadera = tobillo + 0.84f * pr.piernas;
    const float hy = cadera + 0.03f;
    const int hips = r.agregar("Hips", -1, v(0, hy, 0));
    const int spine = r.agregar("Spine", hips, v(0, hy + 0.10f, 0));
    const int spine1 = r.agregar("Spine1", spine, v(0, hy + 0.22f, 0));
    const int spine2 = r.agregar("Spine2", spine1, v(0, hy + 0.35f, 0));
    const float ny = hy + 0.55f;
    const int neck = r.agregar("Neck", spine2, v(0, ny, 0.0f));
    const float cy = ny + 0.08f * pr.cuello;
    const int head = r.agregar("Head", neck, v(0, cy, 0));
    r.agregar("HeadTop_End", head, v(0, cy + 0.20f, 0));
    for (int lado = 0; lado < 2; ++lado) {
        const float sx = lado == IZQ ? -1.0f : 1.0f;
        const std::string L = LADO[static_cast<std::size_t>(lado)];
        const int sh = r.agregar(L + "Shoulder", spine2, v(sx * 0.05f, ny - 0.055f, 0));
        const glm::vec3 brazo = v(sx * 0.175f * pr.hombros, ny - 0.07f, 0);
        const int arm = r.agregar(L + "Arm", sh, brazo);
        const glm::vec3 dir = glm::normalize(glm::vec3(sx * 0.743f, -0.669f, 0.0f));
        // brazo is already scaled by s, so the added length takes s by itself; passing the sum
        // through v would scale the shoulder position twice.
        const glm::vec3 codo = brazo + dir * (0.28f * pr.brazos * s);
        const int fa = r.agregar(L + "ForeArm", arm, codo);
        const glm::vec3 mun = codo + dir * (0.255f * pr.brazos * s);
        const int hand = r.agregar(L + "Hand", fa, mun);
        const glm::vec3 k(0, 0, -1);  // knuckle line: index ahead of pinky
        // The cross product changes sense with the side, and the -1 on the left undoes that: the
        // right normal is about (-0.67, -0.74, 0) and the left (0.67, -0.74, 0), both down and
        // toward the body.
        const glm::vec3 q = glm::normalize(glm::cross(k * (lado == DER ? 1.0f : -1.0f), dir));  // palm normal
        r.poner_marco(hand, dir, q);
        struct Dedo {
            float lado_k, largo[3];
        };
        static const Dedo D[5] = {{0.0f, {0.035f, 0.030f, 0.025f}},
                                  {0.028f, {0.040f, 0.025f, 0.020f}},
                                  {0.009f, {0.045f, 0.028f, 0.022f}},
                                  {-0.010f, {0.042f, 0.026f, 0.020f}},
                                  {-0.028f, {0.032f, 0.020f, 0.018f}}};
        for (int d = 0; d < 5; ++d) {
            glm::vec3 raiz, eje_d;
            if (d == 0) {
                raiz = mun + (dir * 0.025f + k * 0.025f + q * 0.012f) * s;
                eje_d = glm::normalize(dir * 0.55f + k * 0.65f + q * 0.35f);
            } else {
                raiz = mun + (dir * 0.085f + k * D[d].lado_k + q * 0.004f) * s;
                // Leans each finger against its own sideways offset, so they converge a little:
                // the index starts 2.8 cm ahead and tilts back, the pinky mirrors it.
                eje_d = glm::normalize(dir - k * (D[d].lado_k * 0.8f));
            }
            int padre = hand;
            glm::vec3 p = raiz;
            for (int f = 0; f < 3; ++f) {
                // Each phalanx hangs from the one before and starts where that one's length ends:
                // the index bones sit 0, 4 and 6.5 cm along the finger.
                padre = r.agregar(L + "Hand" + DEDOS[static_cast<std::size_t>(d)] + std::to_string(f + 1), padre, p);
                p += eje_d * (D[d].largo[f] * s);
            }
        }
    }
    for (int lado = 0; lado < 2; ++lado) {
        const float sx = lado == IZQ ? -1.0f : 1.0f;
        const std::string L = LADO[static_cast<std::size_t>(lado)];
        const float x = sx * 0.09f * pr.caderas;
        const int up = r.agregar(L + "UpLeg", hips, v(x, cadera, 0));
        const int leg = r.agregar(L + "Leg", up, v(x, rodilla, -0.01f));
        const int foot = r.agregar(L + "Foot", leg, v(x, tobillo, 0.0f));
        r.agregar(L + "ToeBase", foot, v(x * 1.05f, 0.02f, -0.125f));
    }
    r.orientar();
    return r;
}

// Finger names count from 1 but dedo counts from 0, so RightHandIndex1 lands in dedo[1][1][0].
HuesosHumano huesos_humano(const Rig& r) {
    HuesosHumano h{};
    h.hips = r.buscar("Hips");
    h.spine = r.buscar("Spine");
    h.spine1 = r.buscar("Spine1");
    h.spine2 = r.buscar("Spine2");
    h.neck = r.buscar("Neck");
    h.head = r.buscar("Head");
    h.top = r.buscar("HeadTop_End");
    for (int l = 0; l < 2; ++l) {
        const std::string L = LADO[static_cast<std::size_t>(l)];
        const auto u = static_cast<std::size_t>(l);
        h.shoulder[u] = r.buscar(L + "Shoulder");
        h.arm[u] = r.buscar(L + "Arm");
        h.forearm[u] = r.buscar(L + "ForeArm");
        h.hand[u] = r.buscar(L + "Hand");
        h.upleg[u] = r.buscar(L + "UpLeg");
        h.leg[u] = r.buscar(L + "Leg");
        h.foot[u] = r.buscar(L + "Foot");
        h.toe[u] = r.buscar(L + "ToeBase");
        for (int d = 0; d < 5; ++d)
            for (int f = 0; f < 3; ++f)
                h.dedo[u][static_cast<std::size_t>(d)][static_cast<std::size_t>(f)] =
                    r.buscar(L + "Hand" + DEDOS[static_cast<std::size_t>(d)] + std::to_string(f + 1));
    }
    return h;
}

MaterialesHumano materiales_humano(EscenaGlb& e, const Atuendo& a) {
    MaterialesHumano m{};
    m.piel = e.material(a.huesudo ? "hueso" : "piel", a.piel, 0.0f, 0.65f);
    m.pelo = e.material("pelo", a.pelo, 0.0f, 0.5f);
    m.ojos = e.material(a.ojos_brillan ? "magia_ojos" : "ojos", a.ojos_brillan ? a.magia : a.ojos, 0.0f, 0.1f);
    // The emission is written through the index that e.material returned; the vec3 conversion
    // drops the alpha.
    if (a.ojos_brillan) e.materiales[static_cast<std::size_t>(m.ojos)].emision = glm::vec3(a.magia) * 2.0f;
    m.ropa = e.material("ropa", a.ropa, 0.0f, 0.9f);
    m.ropa2 = e.material("ropa_2", a.ropa2, 0.0f, 0.9f);
    m.cuero = e.material("cuero", a.cuero, 0.0f, 0.75f);
    m.metal = e.material("metal", a.metal, 1.0f, 0.4f);
    m.metal2 = e.material("metal_adorno", a.metal2, 1.0f, 0.3f);
    // Cloth colour at 80 percent with alpha kept: the default (0.30, 0.35, 0.55) becomes (0.24,
    // 0.28, 0.44).
    m.capa = e.material("capa", a.ropa * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), 0.0f, 0.9f);
    m.magia = e.material("magia", a.magia, 0.0f, 0.3f);
    e.materiales[static_cast<std::size_t>(m.magia)].emision = glm::vec3(a.magia) * 1.5f;
    return m;
}

void agregar_humano(EscenaGlb& e, const Rig& rig, const Atuendo& a, float detalle) {
    agregar_humano(e, rig, a, detalle, {}, {}, {});
}

void agregar_humano(EscenaGlb& e, const Rig& rig, const Atuendo& a, float detalle, RejillaMalla cuerpo,
                    RejillaMalla cabeza, RejillaMalla manos) {
    // A scene that already has bones keeps them, so the rig given here must number its bones the
    // same way: the solids refer to them by index.
    if (e.huesos.empty()) e.huesos = rig.a_glb();
    const MaterialesHumano m = materiales_humano(e, a);
    PartesHumano p = partes_humano(rig, a, m);
    const float alto = rig.hueso(rig.buscar("HeadTop_End")).pos.y / 1.78f;
    // Scales the triangle cap, truncates it and holds it at 64 or more: 3000 at 0.5 gives 1500,
    // while 1000 at 0.05 would give 50 and becomes 64.
    auto tope = [](std::size_t n, const RejillaMalla& r) {
        return std::max<std::size_t>(64, static_cast<std::size_t>(static_cast<float>(n) * r.tope));
    };
    OpcionesMalla o;
    // At standard height and detail the spacings are 4.2 cm for the trunk, 1.9 cm for the head and
    // 1.45 cm for the hands. They grow with the figure; detalle changes them but leaves the caps
    // alone.
    o.paso = 0.042f * alto * detalle * cuerpo.paso;
    o.mezcla_piel = 0.06f * alto;
    e.mallas.push_back(mallar_con_tope(p.cuerpo, "Cuerpo", o, tope(3000, cuerpo)));
    o.paso = 0.019f * alto * detalle * cabeza.paso;
    o.mezcla_piel = 0.03f * alto;
    e.mallas.push_back(mallar_con_tope(p.cabeza, "Cabeza", o, tope(1500, cabeza)));
    o.paso = 0.0145f * alto * detalle * manos.paso;
    o.mezcla_piel = 0.012f * alto;
    e.mallas.push_back(mallar_con_tope(p.manos, "Manos", o, tope(1000, manos)));
    // Covers just the three meshes pushed above. Earlier meshes in the scene must be skipped,
    // since a second pass would move hair from 100.3 to 200.3.
    for (std::size_t k = e.mallas.size() - 3; k < e.mallas.size(); ++k) separar_pelo_en_uv(e.mallas[k], m.pelo);
}

void separar_pelo_en_uv(MallaGlb& ml, int material_pelo) {
    if (ml.uv.size() != ml.posiciones.size()) return;
    std::vector<bool> pelo(ml.posiciones.size(), false);
    for (const SuperficieGlb& s : ml.superficies)
        if (s.material == material_pelo)
            for (auto i : s.indices) pelo[i] = true;
    for (std::size_t v = 0; v < ml.uv.size(); ++v) ml.uv[v].x += pelo[v] ? DESVIO_UV_PELO : -DESVIO_UV_PELO;
}

motor::Imagen mascara_pelo() {
    // Clamped at its edges: the left column (u below 0) black, the right (u above 1) white.
    motor::Imagen im = motor::Imagen::llena(8, 2, 0, 0, 0);
    // Columns 0 to 3 stay black and 4 to 7 turn white; with clamping, u = 100.3 reads column 7 and
    // u = -99.7 column 0.
    for (int y = 0; y < im.alto; ++y)
        for (int x = im.ancho / 2; x < im.ancho; ++x) {
            std::uint8_t* px = im.pixel(x, y);
            px[0] = px[1] = px[2] = 255;
        }
    return im;
}

}  // namespace gen::modelos
