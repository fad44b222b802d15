// Engine part of every 3D shader, put before the shader file's own text.
// VERTICE or FRAGMENTO says which stage is being compiled; INSTANCIAS, PIEL
// and PASADA_SOMBRA say which variant.

#ifndef MOTOR_MAX_HUESOS
#define MOTOR_MAX_HUESOS 64
#endif
#define MOTOR_MAX_LUCES 8

// Per-frame values, shared by every program (binding point 0).
layout(std140) uniform Cuadro {
    mat4 m_vista;
    mat4 m_proy;
    mat4 m_vista_proy;
    mat4 m_sombra[2];      // world to shadow-atlas coordinates (0..1) of each split
    vec4 camara_pos;       // xyz; w: seconds since start
    vec4 sol_dir;          // xyz: towards the sun; w: 1 when the sun casts shadows
    vec4 sol_color;        // rgb: colour times energy; w: 1 when there is a sun
    vec4 ambiente;         // rgb: ambient light
    vec4 niebla_color;     // rgb; w: 0 no fog, 1 by density, 2 by distance
    vec4 niebla_param;     // x: density; y: start; z: end; w: greatest amount
    vec4 sombra_param;     // x: end of split 0; y: end of split 1; z: texel size; w: normal offset
    vec4 pantalla;         // xy: viewport size in pixels; zw: 1 / size
    vec4 luces_pos[MOTOR_MAX_LUCES];    // xyz; w: range
    vec4 luces_color[MOTOR_MAX_LUCES];  // rgb: colour times energy; w: attenuation exponent
    ivec4 num_luces;
    vec4 extra;            // x: depth curve of distance fog; y: fog sun scatter; z: shadow edge blur (texels); w: shadow depth bias (units towards the sun)
    vec4 luces_extra[MOTOR_MAX_LUCES];  // x: specular share
};

#ifdef FRAGMENTO
// The point an instanced mesh's faded instances keep in view (xyz) and the
// clearing's radius there (w; 0: none), set for each draw.
uniform vec4 motor_claro;

// Whether a fragment at world position `pos` of a piece faded to `velo`
// (its instance alpha) is dropped: the piece opens a round clearing around
// the line from the eye to the point of motor_claro, over what stands nearer the eye
// than the point, a cone whose radius at the point grows with the fade. Its
// rim is a thin soft band; the rest of the piece stays whole.
bool motor_en_claro(vec3 pos, float velo) {
    if (velo >= 0.999 || motor_claro.w <= 0.0) return false;
    vec3 ojo = camara_pos.xyz;
    vec3 d = motor_claro.xyz - ojo;
    float largo = length(d);
    if (largo < 0.01) return false;
    vec3 u = d / largo;
    float t = dot(pos - ojo, u);
    if (t <= 0.0 || t > largo - 0.35) return false;
    float r = length(pos - ojo - u * t) * largo / t;  // the distance from the line, at the point's depth
    float radio = motor_claro.w * clamp((1.0 - velo) / 0.72, 0.0, 1.0);
    float queda = smoothstep(radio * 0.94, radio, r);
    if (queda >= 1.0) return false;
    float ruido = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    return queda <= ruido;
}
#endif

#ifdef VERTICE
layout(location = 0) in vec3 a_posicion;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_tangente;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
layout(location = 5) in vec2 a_uv2;
layout(location = 6) in uvec4 a_huesos;
layout(location = 7) in vec4 a_pesos;
#ifdef INSTANCIAS
// 12 reals an instance: basis rows with the origin in w, then its colour.
layout(location = 8) in vec4 a_inst0;
layout(location = 9) in vec4 a_inst1;
layout(location = 10) in vec4 a_inst2;
layout(location = 11) in vec4 a_inst_color;
#endif

uniform mat4 m_modelo;
#ifdef PIEL
uniform mat4 motor_huesos[MOTOR_MAX_HUESOS];
#endif

// Object (or instance) to world.
mat4 motor_modelo() {
#ifdef INSTANCIAS
    return m_modelo * transpose(mat4(a_inst0, a_inst1, a_inst2, vec4(0.0, 0.0, 0.0, 1.0)));
#else
    return m_modelo;
#endif
}

// Skinning matrix of the vertex (identity without skinning).
mat4 motor_piel() {
#ifdef PIEL
    return motor_huesos[a_huesos.x] * a_pesos.x + motor_huesos[a_huesos.y] * a_pesos.y +
           motor_huesos[a_huesos.z] * a_pesos.z + motor_huesos[a_huesos.w] * a_pesos.w;
#else
    return mat4(1.0);
#endif
}

#ifdef FORMAS
#define MOTOR_MAX_FORMAS 32
#define MOTOR_ANCHO_FORMAS 2048
// Blend-shape offsets: texel 2 * (shape * vertices + vertex) for the position, the next for the normal.
uniform highp sampler2D motor_formas;
uniform float motor_pesos_formas[MOTOR_MAX_FORMAS];
uniform int motor_num_formas;
uniform int motor_vertices_formas;

vec3 motor_desplazamiento_forma(int k) {
    return texelFetch(motor_formas, ivec2(k % MOTOR_ANCHO_FORMAS, k / MOTOR_ANCHO_FORMAS), 0).xyz;
}
#endif

// The vertex in object space after blend shapes and skinning: position,
// normal and tangent (not normalised). Shaders of their own call this first.
void motor_vertice(out vec3 pos, out vec3 normal, out vec3 tangente) {
    vec3 p = a_posicion;
    vec3 n = a_normal;
#ifdef FORMAS
    for (int f = 0; f < MOTOR_MAX_FORMAS; ++f) {
        if (f >= motor_num_formas) break;
        float w = motor_pesos_formas[f];
        if (w == 0.0) continue;
        int k = (f * motor_vertices_formas + gl_VertexID) * 2;
        p += motor_desplazamiento_forma(k) * w;
        n += motor_desplazamiento_forma(k + 1) * w;
    }
#endif
    mat4 piel = motor_piel();
    pos = (piel * vec4(p, 1.0)).xyz;
    normal = mat3(piel) * n;
    tangente = mat3(piel) * a_tangente.xyz;
}

// Vertex colour times the instance colour.
vec4 motor_color_vertice() {
#ifdef INSTANCIAS
    return a_color * a_inst_color;
#else
    return a_color;
#endif
}

// The instance's fade, its colour's alpha (1 when not instanced). Without
// instances the 1 comes from a test the compiler cannot fold, so that the
// fragment stage stays the same program in both variants: a software
// renderer then compiles it once, not once for each.
float motor_velo() {
#ifdef INSTANCIAS
    return a_inst_color.a;
#else
    return step(-1e30, a_posicion.x);
#endif
}

// The instance's own colour (white when not instanced).
vec4 motor_color_instancia() {
#ifdef INSTANCIAS
    return a_inst_color;
#else
    return vec4(1.0);
#endif
}

// A direction of object space turned into world space as a normal is (exact
// for rotation and scale without shear).
vec3 motor_normal_mundo(mat4 m, vec3 n) {
    vec3 e2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
    return normalize(mat3(m) * (n / max(e2, vec3(1e-12))));
}
#endif

#ifdef FRAGMENTO
layout(location = 0) out vec4 color_salida;

// The frame's point lights that can reach this draw (indices into luces_pos,
// in their order), set for each draw: a light loop costs a software renderer
// every turn on every pixel, lit or not.
uniform int motor_luces[MOTOR_MAX_LUCES];
uniform int motor_num_luces;

uniform highp sampler2DShadow motor_sombras;

float motor_sombra_split(mat4 m, vec3 p) {
    vec4 c = m * vec4(p, 1.0);
    vec3 q = c.xyz / c.w;
    if (q.z >= 1.0) return 1.0;
    float t = sombra_param.z * extra.z;
    float s = texture(motor_sombras, vec3(q.xy + vec2(-0.5, -0.5) * t, q.z));
    s += texture(motor_sombras, vec3(q.xy + vec2(0.5, -0.5) * t, q.z));
    s += texture(motor_sombras, vec3(q.xy + vec2(-0.5, 0.5) * t, q.z));
    s += texture(motor_sombras, vec3(q.xy + vec2(0.5, 0.5) * t, q.z));
    return s * 0.25;
}

// How much sunlight reaches a point (1 = all), from the two shadow splits.
// MOTOR_SIN_SOMBRAS (the sun casts none this frame): 1 without the lookups.
float motor_sombra(vec3 pos, vec3 n) {
#ifdef MOTOR_SIN_SOMBRAS
    return 1.0;
#else
    if (sol_dir.w < 0.5) return 1.0;
    float prof = -(m_vista * vec4(pos, 1.0)).z;
    if (prof >= sombra_param.y) return 1.0;
    vec3 p = pos + n * sombra_param.w + sol_dir.xyz * extra.w;
    if (prof < sombra_param.x) return motor_sombra_split(m_sombra[0], p);
    float s = motor_sombra_split(m_sombra[1], p + n * sombra_param.w);
    // Fade out over the last tenth of the shadow distance.
    float fin = sombra_param.y;
    return mix(s, 1.0, clamp((prof - fin * 0.9) / (fin * 0.1), 0.0, 1.0));
#endif
}

// Lit colour of a surface point: ambient, sun (with shadows) and point lights.
vec3 motor_luz(vec3 pos, vec3 n, vec3 base, float aspereza, float metal, float especular) {
    vec3 v = normalize(camara_pos.xyz - pos);
    vec3 difuso = base * (1.0 - metal);
    vec3 f0 = mix(vec3(0.08 * especular), base, metal);
    float potencia = exp2(11.0 * (1.0 - clamp(aspereza, 0.0, 1.0)) + 1.0);
    float norma = (potencia + 8.0) / 25.1327;
    vec3 total = ambiente.rgb * (difuso + f0 * 0.5);
    if (sol_color.w > 0.5) {
        vec3 l = sol_dir.xyz;
        float nl = max(dot(n, l), 0.0);
        if (nl > 0.0) {
            float s = motor_sombra(pos, n);
            vec3 h = normalize(l + v);
            float brillo = pow(max(dot(n, h), 0.0), potencia) * norma;
            total += sol_color.rgb * (s * nl) * (difuso + f0 * brillo);
        }
    }
    for (int k = 0; k < MOTOR_MAX_LUCES; ++k) {
        if (k >= motor_num_luces) break;
        int i = motor_luces[k];
        vec3 d = luces_pos[i].xyz - pos;
        float dist = length(d);
        float alcance = luces_pos[i].w;
        if (dist >= alcance || dist <= 0.0) continue;
        vec3 l = d / dist;
        float nl = max(dot(n, l), 0.0);
        float at = pow(1.0 - dist / alcance, luces_color[i].w);
        vec3 h = normalize(l + v);
        float brillo = pow(max(dot(n, h), 0.0), potencia) * norma;
        total += luces_color[i].rgb * (at * nl) * (difuso + f0 * (brillo * luces_extra[i].x));
    }
    return total;
}

// Amount of fog at a world point (0 = none).
float motor_cantidad_niebla(vec3 pos) {
    if (niebla_color.w < 0.5) return 0.0;
    float d = length(pos - camara_pos.xyz);
    float f;
    if (niebla_color.w < 1.5) f = 1.0 - exp(-d * niebla_param.x);
    else f = pow(clamp((d - niebla_param.y) / max(niebla_param.z - niebla_param.y, 1e-4), 0.0, 1.0), extra.x);
    return f * niebla_param.w;
}

// Fog colour seen towards a world point: lit by the sun when looking into it.
vec3 motor_color_niebla(vec3 pos) {
    vec3 c = niebla_color.rgb;
    if (extra.y > 0.0 && sol_color.w > 0.5) {
        vec3 v = pos - camara_pos.xyz;
        float l = length(v);
        if (l > 0.0) c += sol_color.rgb * (extra.y * pow(max(dot(v / l, sol_dir.xyz), 0.0), 8.0));
    }
    return c;
}

vec3 motor_niebla(vec3 color, vec3 pos) { return mix(color, motor_color_niebla(pos), motor_cantidad_niebla(pos)); }
#endif
