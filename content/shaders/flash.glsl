// Replaces a sprite's colour with _EmissionColor, as far as that colour's alpha says, keeping its shape.
uniform vec4 _EmissionColor;

vec4 Shade() {
    vec4 color = texture(_MainTex, vUv) * vColor;
    return vec4(mix(color.rgb, _EmissionColor.rgb * color.a, _EmissionColor.a), color.a);
}
