// Ink outline, drawn as a second pass after a surface: the mesh again, each
// vertex pushed out along its normal by grosor_px pixels (world size of a
// pixel: metro_por_px × distance, scaled by escala_pantalla), with its front
// faces culled so only the rim shows. With usar_uv2 the push follows the
// smooth normal that a mesh may carry in UV2 (octahedral encoding), so
// hard-edged meshes keep a closed line; a mesh whose UV2 is zero uses its
// own normals. The line's colour is linea_color, moved toward the vertex and
// instance colour by linea_tinte; it thins out between lejos_desde and
// lejos_hasta metres from the camera and is gone beyond.
#estado cull_frente sin_sombra
uniform float grosor_px = 1.5;
uniform bool usar_uv2 = false;
uniform vec3 linea_color = vec3(0.06, 0.05, 0.08);
uniform float linea_tinte = 0.3;
uniform float lejos_desde = 38.0;
uniform float lejos_hasta = 78.0;
uniform float metro_por_px = 0.001;
uniform float escala_pantalla = 1.0;

#vertice
out vec4 v_color;
out vec3 v_pos;
out float v_desvanece;

vec3 normal_octaedro(vec2 e) {
    vec2 f = e * 2.0 - 1.0;
    vec3 n = vec3(f.x, f.y, 1.0 - abs(f.x) - abs(f.y));
    float t = clamp(-n.z, 0.0, 1.0);
    n.x += n.x >= 0.0 ? -t : t;
    n.y += n.y >= 0.0 ? -t : t;
    return normalize(n);
}

void main() {
    mat4 m = motor_modelo();
    vec3 p, n, t;
    motor_vertice(p, n, t);
    if (usar_uv2 && dot(a_uv2, a_uv2) > 1e-8) n = normal_octaedro(a_uv2);
    vec4 mundo = m * vec4(p, 1.0);
    vec3 nm = motor_normal_mundo(m, n);
    float dist = length(camara_pos.xyz - mundo.xyz);
    float lejos = 1.0 - smoothstep(lejos_desde, max(lejos_hasta, lejos_desde + 0.01), dist);
    mundo.xyz += nm * (grosor_px * escala_pantalla * metro_por_px * dist * lejos);
    v_color = motor_color_vertice();
    v_pos = mundo.xyz;
    v_desvanece = lejos;
    gl_Position = m_vista_proy * mundo;
}

#fragmento
in vec4 v_color;
in vec3 v_pos;
in float v_desvanece;

void main() {
    if (v_desvanece < 0.02) discard;
    vec3 c = mix(linea_color, v_color.rgb * 0.32, clamp(linea_tinte, 0.0, 1.0) * 0.6);
    color_salida = vec4(motor_niebla(c, v_pos), 1.0);
}
