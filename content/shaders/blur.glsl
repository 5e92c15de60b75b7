// A dual-filter blur: pass 0 halves a picture and pass 1 doubles it.
uniform vec4 _MainTex_Offsets;  // xy: the reach of the taps, in texture coordinates.

vec4 Tap(float x, float y) {
    return texture(_MainTex, vUv + vec2(x, y) * _MainTex_Offsets.xy);
}

vec4 Shade() {
    vec4 corners = Tap(-0.5, -0.5) + Tap(0.5, -0.5) + Tap(-0.5, 0.5) + Tap(0.5, 0.5);
#if PASS == 0
    return (4.0 * Tap(0.0, 0.0) + corners) / 8.0;
#else
    return corners / 4.0;
#endif
}
