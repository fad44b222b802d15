// Ground of the realistic style: the layered ground of arte/terreno_cuerpo.glsl
// under the physically based light.
#incluir "arte/luz_realista.glsl"
#incluir "arte/terreno_cuerpo.glsl"
