#version 330 core
// Procedural sky: top colour overhead, horizon colour at eye level, ground
// colour below, with a soft sun disc. Colours are linear.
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

void main() {
    vec4 lejos = u_inversa * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 d = normalize(lejos.xyz / lejos.w);
    vec3 c;
    if (d.y >= 0.0) c = mix(u_horizonte, u_alto, pow(clamp(d.y, 0.0, 1.0), u_curva));
    else c = mix(u_horizonte, u_suelo, clamp(-d.y * 4.0, 0.0, 1.0));
    if (u_sol_tamano > 0.0) {
        float a = dot(d, u_sol_dir);
        float disco = smoothstep(cos(u_sol_tamano), cos(u_sol_tamano * 0.6), a);
        c += u_sol_color * disco;
    }
    color_salida = vec4(c, 1.0);
}
