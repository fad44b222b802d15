// The ground of the terrain chunks, shared by the ground shaders of both
// styles (the including shader first includes its light). Four layers, each
// a texture set (colour, normal, ARM) with its gain: pasto where no other
// layer is, tierra by UV2.x (paths, sand), piso by UV2.y (paved tiles) and
// roca on slopes. The vertex colour carries the theme's colours; the layers'
// colour textures add their detail over it by fuerza_color. capas is how
// many layers are drawn: 1 pasto only, 2 with tierra and piso, 3 and more
// with roca as well. fuerza_relieve scales the normal maps; causticas adds
// moving underwater light patterns. A software renderer pays for a branch
// it skips, so the material also names what it leaves out as defines:
// SUELO_CAPA_UNICA (capas 1), SUELO_SIN_ROCA (capas 2), SUELO_SIN_RELIEVE
// (fuerza_relieve 0) and SUELO_SIN_CAUSTICAS (causticas 0); SUELO_SOLO_PISO
// draws the piso layer alone, for flat land that is paved all over.
#incluir "arte/ruido.glsl"

uniform sampler2D pasto_c;
uniform sampler2D pasto_n;
uniform sampler2D pasto_arm;
uniform float ganancia_pasto = 1.0;
uniform sampler2D tierra_c;
uniform sampler2D tierra_n;
uniform sampler2D tierra_arm;
uniform float ganancia_tierra = 1.0;
uniform sampler2D piso_c;
uniform sampler2D piso_n;
uniform sampler2D piso_arm;
uniform float ganancia_piso = 1.0;
uniform sampler2D roca_c;
uniform sampler2D roca_n;
uniform sampler2D roca_arm;
uniform float ganancia_roca = 1.0;
uniform int capas = 3;
uniform float fuerza_relieve = 1.0;
uniform float fuerza_color = 0.8;
uniform float causticas = 0.0;

#vertice
out vec3 v_pos;
out vec3 v_normal;
out vec4 v_tangente;
out vec2 v_uv;
out vec2 v_pesos;
out vec4 v_color;

void main() {
    mat4 m = motor_modelo();
    vec3 p, n, t;
    motor_vertice(p, n, t);
    vec4 mundo = m * vec4(p, 1.0);
    v_pos = mundo.xyz;
    v_normal = motor_normal_mundo(m, n);
    vec3 tm = mat3(m) * t;
    v_tangente = vec4(dot(tm, tm) > 1e-12 ? normalize(tm) : vec3(1.0, 0.0, 0.0), a_tangente.w);
    v_uv = a_uv;
    v_pesos = a_uv2;
    v_color = motor_color_vertice();
    gl_Position = m_vista_proy * mundo;
}

#fragmento
in vec3 v_pos;
in vec3 v_normal;
in vec4 v_tangente;
in vec2 v_uv;
in vec2 v_pesos;
in vec4 v_color;

struct Capa {
    vec3 color;
    vec3 normal;  // tangent space
    vec3 arm;
    float alto;   // brightness of the texture, used as height for the blend
};

Capa leer_capa(sampler2D c, sampler2D nm, sampler2D a, float g, vec2 uv) {
    Capa k;
    vec3 t = texture(c, uv).rgb * g;
    // Mostly brightness detail, a little of the texture's own hue.
    k.color = mix(vec3(arte_lum(t)), t, 0.4);
    k.alto = arte_lum(t);
#ifdef SUELO_SIN_RELIEVE
    k.normal = vec3(0.0, 0.0, 1.0);
#else
    k.normal = fuerza_relieve > 0.0 ? arte_normal_mapa(texture(nm, uv).rgb) : vec3(0.0, 0.0, 1.0);
#endif
    k.arm = texture(a, uv).rgb;
    return k;
}

void main() {
    vec3 ng = normalize(v_normal);
    // Two scales of the same layer break the repetition of the tiles.
    vec2 uv = v_uv;
    float macro = arte_ruido(v_pos.xz * 0.07) * 0.5 + arte_ruido(v_pos.xz * 0.23) * 0.5;

    float w_tierra = capas >= 2 ? clamp(v_pesos.x, 0.0, 1.0) : 0.0;
    float w_piso = capas >= 2 ? clamp(v_pesos.y, 0.0, 1.0) : 0.0;
    float w_roca = capas >= 3 ? smoothstep(0.2, 0.5, 1.0 - ng.y) : 0.0;
    float w_pasto = max(1.0 - w_tierra - w_piso, 0.0);

#ifdef SUELO_SOLO_PISO
    Capa k = leer_capa(piso_c, piso_n, piso_arm, ganancia_piso, uv);
#else
    Capa pasto = leer_capa(pasto_c, pasto_n, pasto_arm, ganancia_pasto, uv);
    Capa k = pasto;
#endif
#if !defined(SUELO_CAPA_UNICA) && !defined(SUELO_SOLO_PISO)
    if (w_tierra + w_piso + w_roca > 0.001) {
        vec4 w = vec4(w_pasto, w_tierra, w_piso, 0.0);
        Capa tierra = leer_capa(tierra_c, tierra_n, tierra_arm, ganancia_tierra, uv * 1.3);
        Capa piso = leer_capa(piso_c, piso_n, piso_arm, ganancia_piso, uv);
        // Height blend: the brighter (higher) texels of a layer win its edges.
        vec4 h = vec4(pasto.alto, tierra.alto, piso.alto, 0.0);
        w = w * (0.35 + h);
        w = pow(w, vec4(2.0));
        float s = max(w.x + w.y + w.z, 1e-4);
        w /= s;
        k.color = pasto.color * w.x + tierra.color * w.y + piso.color * w.z;
        k.normal = pasto.normal * w.x + tierra.normal * w.y + piso.normal * w.z;
        k.arm = pasto.arm * w.x + tierra.arm * w.y + piso.arm * w.z;
#ifndef SUELO_SIN_ROCA
        if (w_roca > 0.0) {
            // Rock faces: projected on the steeper wall plane, not the level UV.
            vec2 uvr = abs(ng.x) > abs(ng.z) ? v_pos.zy : v_pos.xy;
            Capa roca = leer_capa(roca_c, roca_n, roca_arm, ganancia_roca, uvr * 0.3);
            k.color = mix(k.color, roca.color, w_roca);
            k.normal = mix(k.normal, roca.normal, w_roca);
            k.arm = mix(k.arm, roca.arm, w_roca);
        }
#endif
    }
#endif
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
#else
    vec3 c = v_color.rgb * mix(vec3(1.0), k.color, fuerza_color);
    c *= mix(0.9, 1.08, macro);
#ifdef ARTE_ANIME
    c = max(mix(vec3(arte_lum(c)), c, 1.15), 0.0);
#endif
    vec3 n = ng;
#ifndef SUELO_SIN_RELIEVE
    vec3 tn = k.normal;
    tn.xy *= fuerza_relieve;
    if (tn.x != 0.0 || tn.y != 0.0) {
        vec3 t = v_tangente.xyz - n * dot(n, v_tangente.xyz);
        if (dot(t, t) < 1e-8) t = cross(n, vec3(0.0, 0.0, 1.0));
        t = normalize(t);
        vec3 b = cross(n, t) * (v_tangente.w < 0.0 ? -1.0 : 1.0);
        n = normalize(mat3(t, b, n) * tn);
    }
#endif
    float asp = clamp(0.95 * k.arm.g, 0.3, 1.0);
    float ao = mix(1.0, k.arm.r, 0.7);
    vec3 luz = arte_iluminar(v_pos, n, c, asp, 0.0, 0.25, ao);
#ifndef SUELO_SIN_CAUSTICAS
    if (causticas > 0.0) {
        float t = camara_pos.w;
        vec2 q = v_pos.xz * 0.9;
        float a = arte_ruido(q + vec2(t * 0.35, t * 0.2));
        float b = arte_ruido(q * 1.4 - vec2(t * 0.25, -t * 0.3));
        float red = pow(1.0 - abs(a - b), 9.0);
        luz += c * sol_color.rgb * red * causticas * max(n.y, 0.0) * 1.6;
    }
#endif
    color_salida = vec4(motor_niebla(luz, v_pos), 1.0);
#endif
}
