#version 330 core
// Procedural sky: top colour overhead, horizon colour at eye level, ground
// colour below, with a soft sun disc (DISCO) and a glow around it (HALO),
// each compiled in only for a sky that has it. Colours are linear.
in vec2 v_uv;
layout(location = 0) out vec4 color_salida;

uniform mat4 u_inversa;  // clip to world of the view, without translation
uniform vec3 u_alto;
uniform vec3 u_horizonte;
uniform vec3 u_suelo;
uniform float u_curva;
uniform vec3 u_sol_dir;
uniform vec3 u_sol_color;
uniform float u_sol_tamano;
uniform vec2 u_sol_cosenos;  // cosines of the disc's outer and inner edges
uniform float u_sol_halo;   // where the glow around the disc ends (radians; 0: none)
uniform float u_sol_curva;

void main() {
    vec4 lejos = u_inversa * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 d = normalize(lejos.xyz / lejos.w);
    vec3 c;
    if (d.y >= 0.0) c = mix(u_horizonte, u_alto, pow(clamp(d.y, 0.0, 1.0), u_curva));
    else c = mix(u_horizonte, u_suelo, clamp(-d.y * 4.0, 0.0, 1.0));
    float a = dot(d, u_sol_dir);
#ifdef DISCO
    c += u_sol_color * smoothstep(u_sol_cosenos.x, u_sol_cosenos.y, a);
#endif
#ifdef HALO
    float t = clamp((acos(clamp(a, -1.0, 1.0)) - u_sol_tamano) / (u_sol_halo - u_sol_tamano), 0.0, 1.0);
    c = mix(c, max(c, u_sol_color), pow(1.0 - t, 1.0 / u_sol_curva));
#endif
    color_salida = vec4(c, 1.0);
}
