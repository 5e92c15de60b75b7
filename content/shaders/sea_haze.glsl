// Given the water's blurred silhouette, glows where that is neither full nor empty: along the waves.
uniform vec4 _Haze;

vec4 Shade() {
    float water = texture(_MainTex, vUv).r;
    return vec4(_Haze.rgb, 1.0) * _Haze.a * 4.0 * water * (1.0 - water);
}
