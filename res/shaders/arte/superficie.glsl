// The surface of the game's main shaders (realistic and anime): every
// parameter that materials, figures and looks set, the vertex stage and the
// fragment stage. The including shader first includes its light
// (arte_iluminar, arte_borde) and may define ARTE_ANIME.
//
// Colour: tinte × vertex and instance colour × (1 − fuerza_color + the set's
// colour texture × ganancia × fuerza_color); a set's gain brings its colour
// texture to a mean brightness of about 1, so the tint keeps its brightness.
// The ARM texture gives occlusion (r, by fuerza_ao), roughness (g) and metal
// (b), both multiplied into aspereza and metal. Look parameters of whole
// models: skin (piel_color, on skin-coloured parts), clothes (ropa_color, on
// the rest, its alpha the strength), accent (ropa_acento on saturated parts,
// glowing by acento_luz), hair (pelo_color through the mask pelo_mapa, whose
// painted hair has the brightness pelo_ref). Finish of equipment: engraving
// (grabado), sparkle (destello, destello_color), flowing light (flujo,
// flujo_color). Glow: emision_color × emision_fuerza, moved to the rim by
// emision_borde (on curved surfaces: a flat sheet keeps a trace of the rim),
// pulsing at emision_pulso beats a second; golpe flashes it.
// See-through: an instance whose instance colour has alpha below 1 is drawn
// on that share of its pixels only (a fixed screen stipple), so a house
// between the camera and the hero fades while staying an opaque surface; its
// shadow stays.
// A software renderer pays for a branch it skips, so a material also names
// what it leaves out as defines, one a feature: SUP_SIN_MAPAS (con_mapas
// off), SUP_SIN_RELIEVE (fuerza_relieve 0), SUP_SIN_CORTE (alpha_corte 0),
// SUP_SIN_ASPECTO (no skin, clothes or accent colour), SUP_SIN_PELO (con_pelo
// off), SUP_SIN_GRABADO, SUP_SIN_DESTELLO and SUP_SIN_FLUJO (each 0). Each
// gives the very picture the full program gives with that feature off.
// Roughness noise, glow and hit flash are in every program, each behind its
// parameter (and the glow's rim curvature behind emision_borde): leaving
// them out as well multiplied the programs a world compiles.
#incluir "arte/ruido.glsl"

uniform vec4 tinte = vec4(1.0);
uniform float aspereza = 0.72;
uniform float metal = 0.0;
uniform float especular = 0.5;
uniform float saturacion = 1.0;
uniform float brillo = 1.0;
uniform float aspereza_varia = 0.0;
uniform bool con_mapas = false;
uniform sampler2D mapa_color;
uniform sampler2D mapa_normal;
uniform sampler2D mapa_arm;
uniform float escala_uv = 2.0;
uniform float ganancia = 1.0;
uniform float fuerza_color = 1.0;
uniform float fuerza_relieve = 1.0;
uniform float fuerza_ao = 0.6;
uniform float alpha_corte = 0.0;
uniform vec3 emision_color = vec3(0.0);
uniform float emision_fuerza = 0.0;
uniform float emision_borde = 0.0;
uniform float emision_pulso = 0.0;
uniform float golpe = 0.0;
uniform vec4 piel_color = vec4(0.0);
uniform vec4 ropa_color = vec4(0.0);
uniform vec4 ropa_acento = vec4(0.0);
uniform float acento_luz = 0.0;
uniform bool con_pelo = false;
uniform sampler2D pelo_mapa;
uniform float pelo_ref = 0.3;
uniform vec4 pelo_color = vec4(0.0);
uniform float grabado = 0.0;
uniform float destello = 0.0;
uniform vec3 destello_color = vec3(1.0, 0.95, 0.8);
uniform float flujo = 0.0;
uniform vec3 flujo_color = vec3(1.0, 0.84, 0.48);

#vertice
out vec3 v_pos;
out vec3 v_normal;
out vec4 v_tangente;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_local;
out float v_velo;

void main() {
    mat4 m = motor_modelo();
    vec3 p, n, t;
    motor_vertice(p, n, t);
    vec4 mundo = m * vec4(p, 1.0);
    v_pos = mundo.xyz;
    v_normal = motor_normal_mundo(m, n);
    vec3 tm = mat3(m) * t;
    // A model without tangents (the attribute reads 0) leaves the tangent 0:
    // the fragment stage then builds its frame from the surface's derivatives.
    v_tangente = dot(tm, tm) > 1e-12 ? vec4(normalize(tm), a_tangente.w) : vec4(0.0);
    v_uv = a_uv;
    v_color = motor_color_vertice();
    v_velo = motor_velo();
    v_local = p;
    gl_Position = m_vista_proy * mundo;
}

#fragmento
in vec3 v_pos;
in vec3 v_normal;
in vec4 v_tangente;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_local;
in float v_velo;

// How much a colour looks like skin: warm hue, moderate saturation, not dark.
float arte_mascara_piel(vec3 c) {
    float h = arte_tono(c);
    float s = arte_saturacion(c);
    float v = max(c.r, max(c.g, c.b));
    float tono = 1.0 - smoothstep(0.02, 0.05, abs(h - 0.065) - 0.03);
    return tono * smoothstep(0.12, 0.2, s) * (1.0 - smoothstep(0.55, 0.7, s)) * smoothstep(0.28, 0.42, v);
}

// A colour moved to another hue while its light and shade stay.
vec3 arte_tenir(vec3 c, vec3 objetivo) {
    float l = arte_lum(c);
    return objetivo * clamp(0.3 + 1.45 * l, 0.0, 1.6);
}

// Engraved lines: a lattice of grooves in texture space, 0 … 1 (1 in a groove).
float arte_grabado(vec2 uv) {
    vec2 q = uv * 9.0;
    float a = abs(sin((q.x + q.y) * 3.14159));
    float b = abs(sin((q.x - q.y) * 3.14159 + 1.3 * sin(q.y * 0.7)));
    return 1.0 - smoothstep(0.0, 0.22, min(a, b));
}

// How curved the surface is here, in radians a metre: the change of the
// normal over the change of the position across the pixel. Taken before any
// discard, where derivatives stay defined.
float arte_curvatura() {
    return length(fwidth(v_normal)) / max(length(fwidth(v_pos)), 1e-5);
}

void main() {
    float curvatura = emision_borde > 0.0 ? arte_curvatura() : 0.0;
    float tiempo = camara_pos.w;
    vec2 uv = v_uv * escala_uv;
    vec4 base = tinte * v_color;
    vec3 arm = vec3(1.0);
    vec3 tn = vec3(0.0, 0.0, 1.0);
#ifndef SUP_SIN_MAPAS
    if (con_mapas) {
        vec4 tc = texture(mapa_color, uv);
        base.rgb *= mix(vec3(1.0), tc.rgb * ganancia, fuerza_color);
        base.a *= tc.a;
        arm = texture(mapa_arm, uv).rgb;
#ifndef SUP_SIN_RELIEVE
        if (fuerza_relieve > 0.0) {
            tn = arte_normal_mapa(texture(mapa_normal, uv).rgb);
            tn.xy *= fuerza_relieve;
        }
#endif
    }
#endif
#ifndef SUP_SIN_CORTE
    if (alpha_corte > 0.0 && base.a < alpha_corte) discard;
#endif
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
#else
    if (v_velo < 0.999) {
        if (motor_en_claro(v_pos, v_velo)) discard;
        base.a = 1.0;
    }
    vec3 c = base.rgb;
    vec3 c0 = c;

    // ---- look of whole models
    float m_pelo = 0.0;
#ifndef SUP_SIN_PELO
    if (con_pelo) m_pelo = texture(pelo_mapa, v_uv).r;
#endif
#ifndef SUP_SIN_ASPECTO
    float m_piel = arte_mascara_piel(c0) * (1.0 - m_pelo);
    float m_ropa = (1.0 - m_piel) * (1.0 - m_pelo);
    if (piel_color.a > 0.0) c = mix(c, arte_tenir(c0, piel_color.rgb), piel_color.a * m_piel);
    if (ropa_color.a > 0.0) c = mix(c, arte_tenir(c0, ropa_color.rgb), ropa_color.a * m_ropa);
    float m_acento = m_ropa * smoothstep(0.3, 0.6, arte_saturacion(c0)) * smoothstep(0.2, 0.45, arte_lum(c0));
    if (ropa_acento.a > 0.0) c = mix(c, arte_tenir(c0, ropa_acento.rgb), ropa_acento.a * m_acento);
#endif
#ifndef SUP_SIN_PELO
    if (pelo_color.a > 0.0 && m_pelo > 0.0) {
        vec3 pelo = pelo_color.rgb * clamp(arte_lum(c0) / max(pelo_ref, 0.02), 0.25, 1.8);
        c = mix(c, pelo, pelo_color.a * m_pelo);
    }
#endif

    // ---- colour grading of the material
    float l = arte_lum(c);
    c = max(mix(vec3(l), c, saturacion), 0.0) * brillo;
#ifdef ARTE_ANIME
    c = max(mix(vec3(arte_lum(c)), c, 1.12), 0.0);
#endif

    // ---- normal
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#if !defined(SUP_SIN_MAPAS) && !defined(SUP_SIN_RELIEVE)
    // Derivatives are taken outside the branches below, where they are defined.
    vec3 dp1 = dFdx(v_pos), dp2 = dFdy(v_pos);
    vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
    if (tn.x != 0.0 || tn.y != 0.0) {
        if (dot(v_tangente.xyz, v_tangente.xyz) < 0.5) {
            // No tangents: the frame that maps the texture's axes onto the
            // surface, from how position and texture coordinates change
            // across the pixel.
            vec3 dp2p = cross(dp2, n), dp1p = cross(n, dp1);
            vec3 t = dp2p * duv1.x + dp1p * duv2.x;
            vec3 b = dp2p * duv1.y + dp1p * duv2.y;
            float m = max(dot(t, t), dot(b, b));
            if (m > 1e-20) {
                float k = inversesqrt(m);
                n = normalize(mat3(t * k, b * k, n) * tn);
            }
        } else {
            vec3 t = v_tangente.xyz - n * dot(n, v_tangente.xyz);
            if (dot(t, t) > 1e-10) {
                t = normalize(t);
                vec3 b = cross(n, t) * (v_tangente.w < 0.0 ? -1.0 : 1.0);
                n = normalize(mat3(t, b, n) * tn);
            }
        }
    }
#endif

    // ---- roughness, metal, occlusion
    float asp = aspereza * arm.g;
    float met = clamp(metal * arm.b, 0.0, 1.0);
    float ao = mix(1.0, arm.r, clamp(fuerza_ao, 0.0, 1.0));
    if (aspereza_varia > 0.0) asp += (arte_ruido3(v_local * 6.0) - 0.5) * aspereza_varia;
    float esp = especular;
#ifndef SUP_SIN_GRABADO
    if (grabado > 0.0) {
        float g = arte_grabado(uv / max(escala_uv, 0.01) * 2.0) * clamp(grabado, 0.0, 1.5);
        c *= 1.0 - 0.55 * g;
        asp = mix(asp, asp * 0.6, clamp(grabado, 0.0, 1.0));
        ao *= 1.0 - 0.4 * g;
        esp += 0.3 * grabado;
    }
#endif

    vec3 luz = arte_iluminar(v_pos, n, c, asp, met, esp, ao);

    // ---- light of its own
    vec3 e = vec3(0.0);
    if (emision_fuerza != 0.0) {
        // The rim glow lights the rims of round shapes. A flat sheet seen nearly
        // edge-on is at a grazing angle all across, so it keeps only a trace of
        // it instead of turning into one flat glowing piece.
        float borde = emision_borde > 0.0 ? arte_borde(v_pos, n) * mix(0.12, 1.0, smoothstep(0.1, 0.5, curvatura)) : 0.0;
        float pulso = emision_pulso > 0.0 ? 0.62 + 0.38 * sin(tiempo * emision_pulso * 6.2831853) : 1.0;
        e += emision_color * emision_fuerza * mix(1.0, borde * 2.2, clamp(emision_borde, 0.0, 1.0)) * pulso;
    }
#ifndef SUP_SIN_ASPECTO
    e += ropa_acento.rgb * acento_luz * m_acento;
#endif
#ifndef SUP_SIN_DESTELLO
    if (destello > 0.0) {
        vec3 celda = floor(v_local * 38.0);
        float r = arte_hash3(celda);
        float fase = fract(tiempo * (0.35 + r * 0.9) + r * 7.0);
        float brilla = step(0.86, r) * pow(max(1.0 - abs(fase * 2.0 - 1.0) * 1.6, 0.0), 3.0);
        e += destello_color * destello * brilla * 2.5;
    }
#endif
#ifndef SUP_SIN_FLUJO
    if (flujo > 0.0) {
        float f = sin((v_uv.y * 5.0 + v_uv.x * 1.5 - tiempo * 0.9) * 6.2831853) * 0.5 + 0.5;
        f = pow(f, 6.0) * (0.6 + 0.4 * arte_ruido(v_uv * 12.0 + tiempo * 0.3));
        e += flujo_color * flujo * f * 1.4;
    }
#endif
    if (golpe > 0.0) {
        luz = mix(luz, vec3(1.0, 0.86, 0.82), golpe * 0.45);
        e += vec3(1.0, 0.35, 0.25) * golpe * 0.35;
    }
    vec3 final_color = motor_niebla(luz + e, v_pos);
    color_salida = vec4(final_color, base.a);
#endif
}
