#version 440
// Dark rounded body with a glass rim lit by a key light and a weaker back light, a groove
// inside the rim and a faint dark halo outside.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    float margin;
    float radius;
    float cornerExponent;
    float rimWidth;
    float grooveWidth;
    float edgeSoftness;
    float shadowWidth;
    float lightAngle;
    float lightIntensity;
    float lightFalloff;
    float backLightIntensity;
    float ambient;
    vec2 lightSpread;
    vec2 backLightSpread;
    vec4 color;
    vec4 rimDimColor;
    vec4 rimColor;
    vec4 highlightColor;
};

const float PI = 3.14159265358979;

void main()
{
    vec2 size = itemSize - 2.0 * margin;
    vec2 halfSize = size * 0.5;
    vec2 p = qt_TexCoord0 * itemSize - margin - halfSize;
    float r = clamp(radius, 0.5, min(halfSize.x, halfSize.y));
    float n = max(cornerExponent, 2.0);

    vec2 q = abs(p) - (halfSize - r);
    float d;
    if (q.x > 0.0 && q.y > 0.0) {
        if (abs(n - 2.0) < 0.001) {
            d = length(q) - r;
        } else {
            vec2 qp = max(q, vec2(0.0001));
            float f = pow(pow(qp.x, n) + pow(qp.y, n), 1.0 / n);
            vec2 g = pow(qp, vec2(n - 1.0)) / pow(f, n - 1.0);
            d = (f - r) / length(g);
        }
    } else {
        d = max(q.x, q.y) - r;
    }
    float t = -d;

    float a = radians(lightAngle);
    vec2 dir = vec2(cos(a), sin(a));
    float scaleToBox = max(max(abs(dir.x), abs(dir.y)), 0.0001);
    vec2 keyPoint = halfSize * dir / scaleToBox;
    vec2 backPoint = -keyPoint;
    float K = lightIntensity
              * exp(-pow(length((p - keyPoint) / max(lightSpread * size, vec2(1.0))), lightFalloff));
    float B = backLightIntensity
              * exp(-pow(length((p - backPoint) / max(backLightSpread * size, vec2(1.0))), 2.0));
    float I = max(max(K, B), ambient);

    vec3 c = mix(rimDimColor.rgb, rimColor.rgb, clamp(I / 0.8, 0.0, 1.0));
    c = mix(c, highlightColor.rgb, smoothstep(0.75, 1.0, I));
    float lum = (c.r + c.g + c.b) / 3.0;
    c = mix(vec3(lum), c, 1.0 - 0.6 * B / (K + B + 0.0001));

    vec3 col;
    if (t < rimWidth) {
        col = c * (0.85 + 0.15 * sin(PI * clamp(t / rimWidth, 0.0, 1.0)));
    } else {
        vec3 rimTint = rimColor.rgb - vec3((rimColor.r + rimColor.g + rimColor.b) / 3.0);
        vec3 groove = color.rgb * 0.86 + max(rimTint, vec3(0.0)) * 0.12 * I;
        col = mix(groove, color.rgb, clamp((t - rimWidth) / max(grooveWidth, 0.001), 0.0, 1.0));
    }

    float cover = clamp(1.0 + t / max(edgeSoftness, 0.001), 0.0, 1.0);
    float shadow = t < 0.0 ? 0.6 * exp(t / max(shadowWidth, 0.001)) : 0.0;
    fragColor = vec4(col * cover, cover + shadow * (1.0 - cover)) * qt_Opacity;
}
