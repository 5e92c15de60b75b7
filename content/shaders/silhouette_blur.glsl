// Four taps around the pixel. The way up spreads half as far as the way down.
uniform vec4 _MainTex_Offsets;

vec4 Shade() {
    vec2 reach = _MainTex_Offsets.xy * (PASS == 0 ? 0.5 : 0.25);
    vec2 across = vec2(reach.x, -reach.y);
    return 0.25 * (texture(_MainTex, vUv + reach) + texture(_MainTex, vUv - reach) +
                   texture(_MainTex, vUv + across) + texture(_MainTex, vUv - across));
}
