// Particles of the particle emitters: one instance a particle. Camera-facing
// squares (cartel) keep the instance's centre and size and take the view's
// axes; a mesh (no cartel) is drawn with the instance transform. The instance
// colour (alpha included) tints the texture, or a soft round dot; `energia`
// brightens it. The emitter picks additive or alpha blending; fog fades the
// particles out (their share of the picture) rather than tinting them.
#estado sin_cull mezcla_aditiva sin_escribir_profundidad sin_sombra
uniform sampler2D textura;
uniform int modo_textura = 2;  // 0: plain colour; 1: the texture; 2: a soft round dot
uniform bool cartel = true;
uniform float energia = 1.0;

#vertice
out vec3 v_pos;
out vec2 v_uv;
out vec4 v_color;

void main() {
    mat4 m = motor_modelo();
    vec3 mundo;
    if (cartel) {
        vec3 centro = (m * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
        vec3 esc = vec3(length(m[0].xyz), length(m[1].xyz), length(m[2].xyz));
        vec3 derecha = vec3(m_vista[0][0], m_vista[1][0], m_vista[2][0]);
        vec3 arriba = vec3(m_vista[0][1], m_vista[1][1], m_vista[2][1]);
        mundo = centro + derecha * (a_posicion.x * esc.x) + arriba * (a_posicion.y * esc.y);
    } else {
        mundo = (m * vec4(a_posicion, 1.0)).xyz;
    }
    v_pos = mundo;
    v_uv = a_uv;
    v_color = motor_color_vertice();
    gl_Position = m_vista_proy * vec4(mundo, 1.0);
}

#fragmento
in vec3 v_pos;
in vec2 v_uv;
in vec4 v_color;

void main() {
    vec4 c = v_color;
    if (modo_textura == 1) {
        c *= texture(textura, v_uv);
    } else if (modo_textura == 2) {
        float d = length(v_uv * 2.0 - 1.0);
        float k = clamp(1.0 - d, 0.0, 1.0);
        c.a *= k * k;
    }
    c.a *= 1.0 - motor_cantidad_niebla(v_pos);
    if (c.a <= 0.002) discard;
#ifdef PASADA_SOMBRA
    color_salida = vec4(0.0);
#else
    color_salida = vec4(c.rgb * energia, c.a);
#endif
}
