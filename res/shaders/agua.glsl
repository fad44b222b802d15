// Water of the terrain. UV2.x is the distance to the shore (0 on the shore
// line, positive out over the water, negative where the water laps onto the
// land at the edge of the drawn cells), the vertex colour the theme's water
// colour and its alpha the strength of the foam near the shore. The colour
// follows the bed, which deepens with the same distance: color_orilla only
// on the shore line, the theme's water colour a little way out, darkening to
// color_hondo where the bed is deepest (HONDO_DESDE); the water turns opaque
// as it deepens, so the bed shows through only in the shallows. Moving waves
// bend the normal, which reflects the sky and the sun; foam (color_espuma)
// gathers in moving bands along the shore and on wave crests. Alpha-blended,
// casts no shadow.
#estado mezcla_alfa sin_sombra
#incluir "arte/ruido.glsl"
uniform vec4 color_orilla = vec4(0.48, 0.675, 0.805, 1.0);
uniform vec4 color_hondo = vec4(0.11, 0.275, 0.385, 1.0);
uniform vec4 color_espuma = vec4(0.92, 0.97, 1.0, 1.0);
uniform float olas = 1.0;

#vertice
out vec3 v_pos;
out vec2 v_orilla;
out vec4 v_color;

void main() {
    mat4 m = motor_modelo();
    vec3 p, n, t;
    motor_vertice(p, n, t);
    vec4 mundo = m * vec4(p, 1.0);
    float tiempo = camara_pos.w;
    // A gentle swell, calmer on the shore line.
    float calma = clamp(a_uv2.x * 0.8 + 0.2, 0.0, 1.0);
    mundo.y += (sin(mundo.x * 0.9 + tiempo * 1.3) * 0.5 + sin(mundo.z * 1.3 - tiempo * 1.1) * 0.5) * 0.035 * olas * calma;
    v_pos = mundo.xyz;
    v_orilla = a_uv2;
    v_color = motor_color_vertice();
    gl_Position = m_vista_proy * mundo;
}

#fragmento
// Shore distances: the theme's colour from AGUA_DESDE out, the deep colour
// where the bed stops sinking (the terrain's HONDURA is reached at 3.2).
#define AGUA_DESDE 0.7
#define HONDO_DESDE 3.2
// The edge: clear up to ORILLA_DESDE, where the bed dips under the surface.
#define ORILLA_DESDE 0.03
#define ORILLA_HASTA 0.4
in vec3 v_pos;
in vec2 v_orilla;
in vec4 v_color;

// Slope of the wave field at a point (sum of moving waves and noise).
vec2 olas_pendiente(vec2 p, float t) {
    vec2 d = vec2(0.0);
    d += vec2(0.8, 0.6) * cos(dot(p, vec2(0.8, 0.6)) * 1.7 + t * 1.6) * 0.5;
    d += vec2(-0.5, 0.85) * cos(dot(p, vec2(-0.5, 0.85)) * 2.9 + t * 2.1) * 0.3;
    d += vec2(0.95, -0.3) * cos(dot(p, vec2(0.95, -0.3)) * 5.3 - t * 2.7) * 0.16;
    float e = 0.15;
    vec2 q = p * 4.5 + vec2(t * 0.5, -t * 0.35);
    float r0 = arte_ruido(q);
    d += vec2(arte_ruido(q + vec2(e, 0.0)) - r0, arte_ruido(q + vec2(0.0, e)) - r0) / e * 0.05;
    return d;
}

void main() {
    float t = camara_pos.w;
    float o = v_orilla.x;
    float hondo = smoothstep(AGUA_DESDE, HONDO_DESDE, o);
    vec3 agua = mix(color_orilla.rgb, v_color.rgb, smoothstep(0.0, AGUA_DESDE, o));
    agua = mix(agua, color_hondo.rgb, hondo);

    vec2 d = olas_pendiente(v_pos.xz, t) * 0.22 * olas;
    vec3 n = normalize(vec3(-d.x, 1.0, -d.y));
    vec3 v = normalize(camara_pos.xyz - v_pos);
    float nv = max(dot(n, v), 0.0);
    float fresnel = 0.03 + 0.97 * pow(1.0 - nv, 5.0);

    // Body colour lit by the ambient and the sun.
    vec3 luz = ambiente.rgb * 1.1;
    if (sol_color.w > 0.5) luz += sol_color.rgb * max(dot(n, sol_dir.xyz), 0.0) * 0.3;
    vec3 c = agua * luz;
    // Sky reflection: the horizon's fog colour low, a brighter sky above.
    vec3 r = reflect(-v, n);
    vec3 cielo = mix(niebla_color.rgb, ambiente.rgb * 1.8 + niebla_color.rgb * 0.4, clamp(r.y * 1.5, 0.0, 1.0));
    c = mix(c, cielo, fresnel * 0.85);
    if (sol_color.w > 0.5) {
        vec3 h = normalize(sol_dir.xyz + v);
        c += sol_color.rgb * pow(max(dot(n, h), 0.0), 700.0) * 1.2;
    }

    // Foam: bands running toward the shore, broken by noise, and wave crests.
    float orilla = clamp(v_color.a, 0.0, 1.0);
    float banda = sin(o * 9.0 + t * 1.8 + arte_ruido(v_pos.xz * 1.7) * 3.0) * 0.5 + 0.5;
    float ruido = arte_ruido(v_pos.xz * 4.0 + vec2(t * 0.3, -t * 0.2));
    float espuma = orilla * smoothstep(0.45, 0.8, banda * 0.6 + ruido * 0.6) + orilla * orilla * 0.45;
    espuma += smoothstep(0.94, 1.0, ruido) * smoothstep(0.25, 0.4, length(d)) * hondo * 0.4;
    espuma = clamp(espuma, 0.0, 1.0) * color_espuma.a;
    c = mix(c, color_espuma.rgb * luz, espuma);

    float alfa = mix(0.4, 0.94, smoothstep(-0.1, 1.2, o)) * mix(color_orilla.a, color_hondo.a, hondo);
    alfa = clamp(max(alfa, espuma) + fresnel * 0.25, 0.0, 1.0);
    // The beach rises out of the water just inside the shore line, along the
    // ground's coarser triangles: the water fades out before it gets there,
    // so the edge seen is the smooth line of the shore distance.
    alfa *= smoothstep(ORILLA_DESDE, ORILLA_HASTA, o);
    color_salida = vec4(motor_niebla(c, v_pos), alfa);
}
