/*
 * Holds a skeleton as a list of bones with model-space rest positions and turns procedural poses
 * into the local rotations and keyframe tracks of a GLB. A pose stores turns about the model axes,
 * relative to the animated parent, with identity meaning rest; the rest frames enter only on
 * export. Bones must be added parents first, since the passes run once in index order, and
 * orientar must run before exporting or sampling. Poses come from the callers, from interpolar or
 * from resolver_cadena, and muestrear turns them into a clip.
 */
#include "generador/modelos/rig.h"

#include <algorithm>
#include <cmath>

namespace gen::modelos {

namespace {

// The axes become matrix columns and must be unit, mutually perpendicular and right-handed, or the
// quaternion would not be a rotation.
glm::quat marco(glm::vec3 x, glm::vec3 y, glm::vec3 z) { return glm::quat_cast(glm::mat3(x, y, z)); }

// Removes from v its part along a, which must be a unit vector, and normalizes the rest.
glm::vec3 perpendicular(glm::vec3 v, glm::vec3 a) {
    glm::vec3 r = v - a * glm::dot(v, a);
    float l = glm::length(r);
    // If v is zero or parallel to a nothing is left to normalize, so a fixed axis that cannot be
    // parallel to a takes its place.
    if (l < 1e-5f) {
        glm::vec3 o = std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        r = o - a * glm::dot(o, a);
        l = glm::length(r);
    }
    return r / l;
}

}  // namespace

int Rig::agregar(const std::string& nombre, int padre, glm::vec3 pos) {
    Hueso h;
    h.nombre = nombre;
    h.padre = padre;
    h.pos = pos;
    _h.push_back(h);
    // The index is the bone's identity from here on: children, poses and tracks refer to it.
    return n() - 1;
}

int Rig::buscar(const std::string& nombre) const {
    for (int i = 0; i < n(); ++i)
        if (_h[static_cast<std::size_t>(i)].nombre == nombre) return i;
    // -1 means not found; with repeated names the first bone wins.
    return -1;
}

void Rig::poner_marco(int i, glm::vec3 y, glm::vec3 z) {
    auto& h = _h[static_cast<std::size_t>(i)];
    y = glm::normalize(y);
    // y is kept exactly and z is only a hint, straightened against it. The mark set below makes
    // orientar leave this frame alone.
    z = perpendicular(z, y);
    h.giro = marco(glm::cross(y, z), y, z);
    h.marco_propio = true;
}

void Rig::orientar() {
    for (int i = 0; i < n(); ++i) {
        auto& h = _h[static_cast<std::size_t>(i)];
        if (h.marco_propio) continue;
        glm::vec3 dir(0.0f);
        // The first child added decides the direction, so the order of agregar calls matters for
        // bones that branch.
        for (int k = i + 1; k < n(); ++k)
            if (_h[static_cast<std::size_t>(k)].padre == i) {
                dir = _h[static_cast<std::size_t>(k)].pos - h.pos;
                break;
            }
        // A leaf, or a bone lying on its child, continues its parent's y axis. The parent's frame
        // is already final because it has a lower index.
        if (glm::length(dir) < 1e-5f)
            dir = h.padre >= 0 ? _h[static_cast<std::size_t>(h.padre)].giro * glm::vec3(0, 1, 0) : glm::vec3(0, 1, 0);
        glm::vec3 y = glm::normalize(dir);
        glm::vec3 ref(1, 0, 0);
        // Within about 26 degrees of the x axis that reference gets too close to the bone to fix
        // its roll, so -z replaces it.
        if (std::abs(glm::dot(y, ref)) > 0.9f) ref = glm::vec3(0, 0, -1);
        glm::vec3 x = perpendicular(ref, y);
        h.giro = marco(x, y, glm::cross(x, y));
    }
}

std::vector<HuesoGlb> Rig::a_glb() const {
    std::vector<HuesoGlb> r;
    for (const auto& h : _h) {
        HuesoGlb g;
        g.nombre = h.nombre;
        g.padre = h.padre;
        if (h.padre >= 0) {
            const auto& p = _h[static_cast<std::size_t>(h.padre)];
            // A child is stored relative to its parent's rest frame, so both the offset and the
            // rotation are taken back through it.
            glm::quat inv = glm::inverse(p.giro);
            g.posicion = inv * (h.pos - p.pos);
            g.rotacion = glm::normalize(inv * h.giro);
        } else {
            g.posicion = h.pos;
            g.rotacion = h.giro;
        }
        r.push_back(g);
    }
    return r;
}

Pose Rig::reposo() const {
    Pose p;
    p.local.assign(_h.size(), glm::quat(1, 0, 0, 0));
    return p;
}

PoseGlobal Rig::globales(const Pose& p) const {
    PoseGlobal g;
    g.pos.resize(_h.size());
    g.giro.resize(_h.size());
    for (int i = 0; i < n(); ++i) {
        const auto& h = _h[static_cast<std::size_t>(i)];
        // A pose may list fewer rotations than there are bones; the missing ones count as rest.
        const glm::quat a = static_cast<std::size_t>(i) < p.local.size() ? p.local[static_cast<std::size_t>(i)]
                                                                          : glm::quat(1, 0, 0, 0);
        if (h.padre < 0) {
            g.pos[static_cast<std::size_t>(i)] = h.pos + p.raiz;
            g.giro[static_cast<std::size_t>(i)] = a;
        } else {
            const auto pp = static_cast<std::size_t>(h.padre);
            // The rest offset is swung by the parent's accumulated turn, so bone lengths never
            // change.
            g.pos[static_cast<std::size_t>(i)] = g.pos[pp] + g.giro[pp] * (h.pos - _h[pp].pos);
            g.giro[static_cast<std::size_t>(i)] = g.giro[pp] * a;
        }
    }
    return g;
}

glm::quat Rig::giro_padre(const Pose& p, int i) const {
    glm::quat q(1, 0, 0, 0);
    // Multiplies the turns of all ancestors, leaving out the bone itself. Unlike globales it needs
    // a full-size p.local.
    for (int k = _h[static_cast<std::size_t>(i)].padre; k >= 0; k = _h[static_cast<std::size_t>(k)].padre)
        q = p.local[static_cast<std::size_t>(k)] * q;
    return q;
}

glm::quat Rig::local_real(int i, const glm::quat& a) const {
    const auto& h = _h[static_cast<std::size_t>(i)];
    glm::quat gp = h.padre >= 0 ? _h[static_cast<std::size_t>(h.padre)].giro : glm::quat(1, 0, 0, 0);
    // The animated frame of a bone is its accumulated turn times its rest frame. Dividing by the
    // parent's frame cancels the turns above, leaving inverse(gp) * a * giro; with a as identity
    // this is the rest rotation of a_glb.
    return glm::normalize(glm::inverse(gp) * a * h.giro);
}

glm::vec3 Rig::posicion_real(int i, const Pose& p) const {
    const auto& h = _h[static_cast<std::size_t>(i)];
    if (h.padre < 0) return h.pos + p.raiz;
    const auto& pa = _h[static_cast<std::size_t>(h.padre)];
    return glm::inverse(pa.giro) * (h.pos - pa.pos);
}

ClipGlb muestrear(const Rig& rig, const std::string& nombre, float duracion, const std::function<Pose(float)>& pose,
                  float fps, bool con_posicion) {
    // Half a second at 30 fps gives 16 frames, the last exactly at the end. At least two are made
    // so the division by cuadros - 1 is valid.
    const int cuadros = std::max(2, static_cast<int>(std::ceil(duracion * fps)) + 1);
    std::vector<float> tiempos;
    std::vector<Pose> poses;
    for (int k = 0; k < cuadros; ++k) {
        float t = duracion * static_cast<float>(k) / static_cast<float>(cuadros - 1);
        tiempos.push_back(t);
        Pose p = pose(t);
        p.local.resize(static_cast<std::size_t>(rig.n()), glm::quat(1, 0, 0, 0));
        poses.push_back(std::move(p));
    }
    ClipGlb c;
    c.nombre = nombre;
    for (int i = 0; i < rig.n(); ++i) {
        PistaGlb r;
        r.hueso = i;
        glm::quat previo(1, 0, 0, 0);
        bool quieto = true;
        for (int k = 0; k < cuadros; ++k) {
            glm::quat q = rig.local_real(i, poses[static_cast<std::size_t>(k)].local[static_cast<std::size_t>(i)]);
            // q and -q are the same rotation; keeping neighbours on the same side stops
            // interpolation from going the long way round.
            if (k > 0 && glm::dot(q, previo) < 0.0f) q = -q;
            // Compares with the first key, not the previous one, so a slow drift also counts as
            // movement. The limit is about 0.36 degrees. Keys are stored x, y, z, w while the glm
            // constructor takes w first.
            if (k > 0 && std::abs(glm::dot(q, glm::quat(r.valores[0].w, r.valores[0].x, r.valores[0].y,
                                                         r.valores[0].z))) < 0.999995f)
                quieto = false;
            previo = q;
            r.tiempos.push_back(tiempos[static_cast<std::size_t>(k)]);
            r.valores.emplace_back(q.x, q.y, q.z, q.w);
        }
        if (quieto) {
            r.tiempos.resize(1);
            r.valores.resize(1);
        }
        c.pistas.push_back(std::move(r));
        if (con_posicion && rig.hueso(i).padre < 0) {
            PistaGlb t;
            t.hueso = i;
            t.posicion = true;
            for (int k = 0; k < cuadros; ++k) {
                t.tiempos.push_back(tiempos[static_cast<std::size_t>(k)]);
                t.valores.emplace_back(rig.posicion_real(i, poses[static_cast<std::size_t>(k)]), 0.0f);
            }
            c.pistas.push_back(std::move(t));
        }
    }
    // Every clip lasts its full length: the root's last key marks it.
    if (!c.pistas.empty() && c.pistas[0].tiempos.back() < duracion) {
        c.pistas[0].tiempos.push_back(duracion);
        c.pistas[0].valores.push_back(c.pistas[0].valores.back());
    }
    return c;
}

glm::quat eje(glm::vec3 e, float grados) { return glm::angleAxis(glm::radians(grados), glm::normalize(e)); }

glm::quat euler(float x, float y, float z) {
    // Applied right to left: x first, then y, then z, all about fixed axes.
    return eje({0, 0, 1}, z) * eje({0, 1, 0}, y) * eje({1, 0, 0}, x);
}

float suave(float t) {
    // The clamp lets callers pass u / 0.7 and hold the final value afterwards. A t of 0.25 eases
    // to about 0.16.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float mezcla(float a, float b, float t) { return a + (b - a) * t; }

Pose interpolar(const std::vector<ClavePose>& claves, float t) {
    // Keys must be sorted by time. Before the first and after the last the end pose is held.
    if (claves.empty()) return {};
    if (t <= claves.front().t) return claves.front().pose;
    if (t >= claves.back().t) return claves.back().pose;
    std::size_t k = 1;
    while (k < claves.size() && claves[k].t < t) ++k;
    const auto& a = claves[k - 1];
    const auto& b = claves[k];
    // The floor avoids dividing by zero when two keys share a time.
    float u = suave((t - a.t) / std::max(1e-4f, b.t - a.t));
    Pose r;
    r.raiz = glm::mix(a.pose.raiz, b.pose.raiz, u);
    const std::size_t n = std::max(a.pose.local.size(), b.pose.local.size());
    r.local.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        glm::quat qa = i < a.pose.local.size() ? a.pose.local[i] : glm::quat(1, 0, 0, 0);
        glm::quat qb = i < b.pose.local.size() ? b.pose.local[i] : glm::quat(1, 0, 0, 0);
        r.local[i] = glm::slerp(qa, qb, u);
    }
    return r;
}

void resolver_cadena(const Rig& rig, Pose& p, int a, int b, int c, glm::vec3 objetivo, glm::vec3 polo,
                     glm::vec3 polo_reposo, const glm::quat& giro_final) {
    // Ancestors of a must already be posed in p, since the hip position is read from here.
    const PoseGlobal g = rig.globales(p);
    const glm::vec3 ra = rig.hueso(a).pos, rb = rig.hueso(b).pos, rc = rig.hueso(c).pos;
    const float la = glm::length(rb - ra), lb = glm::length(rc - rb);
    const glm::vec3 h = g.pos[static_cast<std::size_t>(a)];
    glm::vec3 u = objetivo - h;
    float d = glm::length(u);
    u = d > 1e-5f ? u / d : glm::vec3(0, -1, 0);
    // Keeps the triangle solvable: with two bones of length 1 and a target 3 away, d becomes
    // 1.999, so the limb stretches towards it almost straight.
    d = std::clamp(d, std::abs(la - lb) + 1e-3f, (la + lb) * 0.9995f);
    // Law of cosines for the angle at the hip: lengths 1 and 1 with d = 1.6 give cos 0.8 and sin
    // 0.6.
    const float cos_a = std::clamp((la * la + d * d - lb * lb) / (2.0f * la * d), -1.0f, 1.0f);
    const float sen_a = std::sqrt(1.0f - cos_a * cos_a);
    // The pole only chooses the side the joint bends to; its part along the target line is
    // dropped.
    const glm::vec3 pp = perpendicular(polo, u);
    const glm::vec3 d1 = u * cos_a + pp * sen_a;
    const glm::vec3 rodilla = h + d1 * la;
    const glm::vec3 d2 = glm::normalize(h + u * d - rodilla);
    const glm::vec3 d0a = glm::normalize(rb - ra), d0b = glm::normalize(rc - rb);
    const glm::vec3 n0 = glm::normalize(glm::cross(d0a, perpendicular(polo_reposo, d0a)));
    const glm::vec3 n1 = glm::normalize(glm::cross(d1, pp));
    auto m = [](glm::vec3 n, glm::vec3 y) { return glm::mat3(n, y, glm::cross(n, y)); };
    const glm::vec3 n0b = perpendicular(n0, d0b), n1b = perpendicular(n1, d2);
    // Builds a frame from hinge axis and bone direction at rest and another in the pose; the turn
    // between them also fixes the twist. The transpose serves as inverse because the frames are
    // orthonormal.
    const glm::quat wa = glm::quat_cast(m(n1, d1) * glm::transpose(m(n0, d0a)));
    const glm::quat wb = glm::quat_cast(m(n1b, d2) * glm::transpose(m(n0b, d0b)));
    const int pa = rig.hueso(a).padre;
    const glm::quat wp = pa >= 0 ? g.giro[static_cast<std::size_t>(pa)] : glm::quat(1, 0, 0, 0);
    // Model-space turns become relative to the parent, which requires b to be a child of a, and c
    // of b.
    p.local[static_cast<std::size_t>(a)] = glm::normalize(glm::inverse(wp) * wa);
    p.local[static_cast<std::size_t>(b)] = glm::normalize(glm::inverse(wa) * wb);
    p.local[static_cast<std::size_t>(c)] = glm::normalize(glm::inverse(wb) * giro_final);
}

}  // namespace gen::modelos
