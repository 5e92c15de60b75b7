// A sprite or mesh with its hue turned, and its saturation and brightness scaled.
uniform float _Hue;  // In whole turns of the colour wheel.
uniform float _Saturation;
uniform float _Brightness;

vec4 Shade() {
    vec4 color = texture(_MainTex, vUv) * vColor;
    const vec3 grey = vec3(0.57735);
    float angle = _Hue * 6.2831853;
    vec3 turned = mix(grey * dot(grey, color.rgb), color.rgb, cos(angle)) + cross(grey, color.rgb) * sin(angle);
    vec3 saturated = mix(vec3(dot(turned, vec3(0.299, 0.587, 0.114))), turned, _Saturation);
    return vec4(clamp(saturated * _Brightness, 0.0, color.a), color.a);
}
