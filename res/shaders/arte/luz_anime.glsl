// Light of the anime style: flat bands instead of gradients. The sun gives a
// lit band and a shade band with a narrow soft edge (its shadows fall into
// the shade band), a hard specular spot on smooth surfaces and a rim band on
// the lit side; point lights add banded light; the shade band is cooled
// toward the ambient light. Fragment stage only; shared by the anime main
// shader and the anime ground shader.
#ifdef FRAGMENTO
float arte_banda(float x, float borde, float ancho) { return smoothstep(borde - ancho, borde + ancho, x); }

vec3 arte_iluminar(vec3 pos, vec3 n, vec3 base, float asp, float met, float esp, float ao) {
    asp = clamp(asp, 0.04, 1.0);
    vec3 v = normalize(camara_pos.xyz - pos);
    vec3 difuso = base * (1.0 - met * 0.6);
    // Shade: the ambient light, a little cooler and never black.
    vec3 sombra = difuso * (ambiente.rgb * vec3(0.92, 0.95, 1.12) + vec3(0.06, 0.05, 0.09));
    float banda_ao = arte_banda(ao, 0.55, 0.08);
    vec3 total = sombra * mix(0.72, 1.0, banda_ao);
    if (sol_color.w > 0.5) {
        vec3 l = sol_dir.xyz;
        float nl = dot(n, l);
        float s = nl > 0.0 ? motor_sombra(pos, n) : 0.0;
        float luz = arte_banda(nl, 0.08, 0.025) * arte_banda(s, 0.5, 0.12) * mix(0.6, 1.0, banda_ao);
        // A second, softer band between shade and full light.
        float media = arte_banda(nl, -0.18, 0.04) * (1.0 - luz) * 0.35;
        total += sol_color.rgb * difuso * (luz + media);
        // Hard highlight: a disc whose size follows the roughness.
        vec3 h = normalize(l + v);
        float umbral = mix(0.985, 0.9, asp);
        float spot = arte_banda(dot(n, h), umbral, 0.006) * luz * (1.0 - asp * 0.85);
        total += sol_color.rgb * spot * mix(vec3(0.55 * esp), base, met);
        // Rim band on the lit side.
        float borde = arte_banda(1.0 - max(dot(n, v), 0.0), 0.72, 0.03) * arte_banda(nl, 0.0, 0.2);
        total += sol_color.rgb * difuso * borde * 0.35;
    }
    for (int k = 0; k < MOTOR_MAX_LUCES; ++k) {
        if (k >= motor_num_luces) break;
        int i = motor_luces[k];
        vec3 d = luces_pos[i].xyz - pos;
        float dist = length(d);
        float alcance = luces_pos[i].w;
        if (dist >= alcance || dist <= 0.0) continue;
        float at = pow(1.0 - dist / alcance, luces_color[i].w);
        float nl = dot(n, d / dist);
        total += luces_color[i].rgb * difuso * arte_banda(nl, 0.1, 0.04) * arte_banda(at, 0.12, 0.05) *
                 mix(0.5, 1.0, at);
    }
    // Paint does not burn to white: above 1 the colour is compressed keeping its hue.
    float m = max(total.r, max(total.g, total.b));
    if (m > 1.0) total *= (1.0 + (m - 1.0) * 0.25) / m;
    return total;
}

float arte_borde(vec3 pos, vec3 n) {
    vec3 v = normalize(camara_pos.xyz - pos);
    return arte_banda(1.0 - clamp(dot(n, v), 0.0, 1.0), 0.6, 0.05);
}
#endif
