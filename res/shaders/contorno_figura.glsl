// Outline pass of pets until the game's outline shader is in: the back faces
// pushed out along the normals by about "grosor_px" pixels, in "linea_color".
#estado cull_frente sin_sombra
uniform float grosor_px = 1.7;
uniform vec4 linea_color = vec4(0.05, 0.045, 0.07, 1.0);

#vertice
void main() {
    mat4 m = motor_modelo();
    vec3 po, n, to;
    motor_vertice(po, n, to);
    vec4 clip = m_vista_proy * (m * vec4(po, 1.0));
    vec3 nm = motor_normal_mundo(m, n);
    vec4 nc = m_vista_proy * vec4(nm, 0.0);
    vec2 d = length(nc.xy) > 1e-6 ? normalize(nc.xy) : vec2(0.0);
    clip.xy += d * grosor_px * 2.0 * pantalla.zw * clip.w;
    gl_Position = clip;
}

#fragmento
void main() {
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
#else
    color_salida = vec4(linea_color.rgb, 1.0);
#endif
}
