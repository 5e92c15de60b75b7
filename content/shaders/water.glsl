// The sea's colour by depth. It reads no texture, since it covers a third of every picture.
uniform vec4 _Shallow;
uniform vec4 _Middle;
uniform vec4 _Deep;
uniform float _MiddleDepth;
uniform float _DeepDepth;
uniform float _Hue;  // Turns of the colour wheel.
uniform float _Saturation;
uniform float _Brightness;

vec3 Adjust(vec3 color) {
    const vec3 axis = vec3(0.57735);
    vec3 grey = axis * dot(axis, color);
    float angle = 6.28319 * _Hue;
    vec3 chroma = (color - grey) * cos(angle) + cross(axis, color) * sin(angle);
    return (grey + chroma * _Saturation) * _Brightness;
}

vec4 Shade() {
    float depth = -vWorld.y;
    vec4 color = mix(_Shallow, _Middle, clamp(depth / _MiddleDepth, 0.0, 1.0));
    color = mix(color, _Deep, clamp((depth - _MiddleDepth) / (_DeepDepth - _MiddleDepth), 0.0, 1.0));
    return vec4(Adjust(color.rgb) * color.a, color.a) * vColor;
}
