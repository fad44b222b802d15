// Light of the realistic style: image-based-looking ambient from a sky and a
// ground hemisphere, the sun with its shadows and the point lights, each with
// a GGX specular lobe and Schlick's Fresnel. Fragment stage only; shared by
// the main shader and the ground shader of the realistic style.
#ifdef FRAGMENTO
const float ARTE_PI = 3.14159265;

float arte_ggx(float nh, float a2) {
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (ARTE_PI * d * d);
}

// The terms both lobes of one light of direction l share: n·l, Schlick's
// (1 - h·v)^5 and the distribution times shadowing over 4 n·v n·l. False
// when the light is behind the surface.
bool arte_terminos(vec3 n, vec3 v, vec3 l, float asp, out float nl, out float f5, out float dg) {
    nl = max(dot(n, l), 0.0);
    f5 = 0.0;
    dg = 0.0;
    if (nl <= 0.0) return false;
    vec3 h = normalize(l + v);
    float nv = max(dot(n, v), 1e-3);
    float nh = max(dot(n, h), 0.0);
    float a = max(asp * asp, 0.003);
    float k = (asp + 1.0) * (asp + 1.0) * 0.125;
    float g = (nv / (nv * (1.0 - k) + k)) * (nl / (nl * (1.0 - k) + k));
    f5 = pow(1.0 - max(dot(h, v), 0.0), 5.0);
    dg = arte_ggx(nh, a * a) * g / (4.0 * nv * nl + 1e-4);
    return true;
}

// Specular and diffuse share of one light of direction l.
vec3 arte_lobulo(vec3 n, vec3 v, vec3 l, vec3 difuso, vec3 f0, float asp) {
    float nl, f5, dg;
    if (!arte_terminos(n, v, l, asp, nl, f5, dg)) return vec3(0.0);
    vec3 f = f0 + (1.0 - f0) * f5;
    // Lights carry colour times energy and light a white diffuse surface by n·l.
    return nl * (difuso * (1.0 - f) + f * (dg * ARTE_PI));
}

// arte_lobulo(n, v, l, difuso, 0, asp) + arte_lobulo(n, v, l, 0, f0, asp) * extra,
// the share of a point light whose specular is scaled apart, in one pass.
vec3 arte_lobulo_luz(vec3 n, vec3 v, vec3 l, vec3 difuso, vec3 f0, float asp, float extra) {
    float nl, f5, dg;
    if (!arte_terminos(n, v, l, asp, nl, f5, dg)) return vec3(0.0);
    vec3 f = vec3(f5) + (f0 + (1.0 - f0) * f5) * extra;
    return nl * (difuso * (1.0 - f5) + f * (dg * ARTE_PI));
}

// Lit colour of a surface point. `ao` darkens the ambient and, softly, the direct light.
vec3 arte_iluminar(vec3 pos, vec3 n, vec3 base, float asp, float met, float esp, float ao) {
    asp = clamp(asp, 0.04, 1.0);
    vec3 v = normalize(camara_pos.xyz - pos);
    vec3 difuso = base * (1.0 - met);
    vec3 f0 = mix(vec3(0.08 * esp), base, met);
    float nv = max(dot(n, v), 1e-3);
    // Ambient: brighter from the sky, a warm bounce from below, and the
    // rough-surface Fresnel so that metals keep their colour in the shade.
    float cielo = n.y * 0.5 + 0.5;
    vec3 amb = ambiente.rgb * mix(vec3(0.62, 0.58, 0.55), vec3(1.12, 1.14, 1.2), cielo);
    vec3 f_amb = f0 + (max(vec3(1.0 - asp), f0) - f0) * pow(1.0 - nv, 5.0);
    vec3 total = amb * (difuso + f_amb * mix(0.9, 0.35, asp)) * ao;
    if (sol_color.w > 0.5) {
        float s = dot(n, sol_dir.xyz) > 0.0 ? motor_sombra(pos, n) : 0.0;
        total += sol_color.rgb * s * arte_lobulo(n, v, sol_dir.xyz, difuso, f0, asp) * mix(1.0, ao, 0.35);
    }
    for (int k = 0; k < MOTOR_MAX_LUCES; ++k) {
        if (k >= motor_num_luces) break;
        int i = motor_luces[k];
        vec3 d = luces_pos[i].xyz - pos;
        float dist = length(d);
        float alcance = luces_pos[i].w;
        if (dist >= alcance || dist <= 0.0) continue;
        float at = pow(1.0 - dist / alcance, luces_color[i].w);
        vec3 l = d / dist;
        total += luces_color[i].rgb * at * arte_lobulo_luz(n, v, l, difuso, f0, asp, luces_extra[i].x);
    }
    return total;
}

// Rim share of a view direction: 0 facing the camera, 1 at the silhouette.
float arte_borde(vec3 pos, vec3 n) {
    vec3 v = normalize(camara_pos.xyz - pos);
    return pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.5);
}
#endif
