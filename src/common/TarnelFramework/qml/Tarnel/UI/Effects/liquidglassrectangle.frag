#version 440
// Curved glass: a bezel band along the outline refracts the captured background inwards like a
// lens (with an optional Fresnel highlight and inner shadow); inside the band the glass is only
// tinted. The optics use a corner at least as round as the bezel, so points of the real corner
// are remapped onto that optical corner before they are shaded.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 itemSize;
    vec2 lightDirection;
    float radius;
    float bezelWidth;
    float thickness;
    float ior;
    float specular;
    float tint;
    float contentEdgePull;
    float contentRampEnd;
    float refractionMaxTan;
    float profilePower;
    float innerShadow;
    vec4 color;
    float colorOpacity;
    float rimOpacity;
};

layout(binding = 1) uniform sampler2D source;

const float SQRT2 = 1.41421356237;
const float INV_SQRT2 = 0.70710678118;

vec2 g_half;
float g_maxR;
float g_bezel;

vec2 signOf(vec2 p)
{
    return vec2(p.x >= 0.0 ? 1.0 : -1.0, p.y >= 0.0 ? 1.0 : -1.0);
}

float roundBoxDistance(vec2 p, float r)
{
    r = clamp(r, 0.0, g_maxR);
    vec2 q = abs(p) - g_half + r;
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}

vec2 roundBoxGradient(vec2 p, float r)
{
    r = clamp(r, 0.0, g_maxR);
    vec2 q = abs(p) - g_half + r;
    vec2 s = signOf(p);
    if (q.x > 0.0 && q.y > 0.0)
        return s * q / max(length(q), 0.000001);
    if (q.x > q.y)
        return vec2(s.x, 0.0);
    if (q.y > q.x)
        return vec2(0.0, s.y);
    return s * INV_SQRT2;
}

float bezelDepth(vec2 p, float r)
{
    return clamp(-roundBoxDistance(p, r) / g_bezel, 0.0, 1.0);
}

// Cubic Hermite from 0 to 1 with end slopes sqrt(2), and its derivative.
float hermite(float s)
{
    float s2 = s * s, s3 = s2 * s;
    return (s3 - 2.0 * s2 + s) * SQRT2 + (-2.0 * s3 + 3.0 * s2) + (s3 - s2) * SQRT2;
}

float hermiteDerivative(float s)
{
    float s2 = s * s;
    return (3.0 * s2 - 4.0 * s + 1.0) * SQRT2 + (-6.0 * s2 + 6.0 * s) + (3.0 * s2 - 2.0 * s) * SQRT2;
}

float quintic(float s)
{
    return s * s * s * (s * (6.0 * s - 15.0) + 10.0);
}

float quinticDerivative(float s)
{
    return 30.0 * s * s * (s - 1.0) * (s - 1.0);
}

// Top edge of the patch at u (straight, then a quarter arc to the 45-degree point), with its
// derivative in d.
vec2 topEdge(float u, float alpha, out vec2 d)
{
    if (alpha <= 0.000001 || u <= 1.0 - alpha) {
        d = vec2(1.0, 0.0);
        return vec2(u, 1.0);
    }
    float local = clamp((u - (1.0 - alpha)) / alpha, 0.0, 1.0);
    float h = hermite(local);
    vec2 a = vec2(0.0, 1.0);
    vec2 b = vec2(INV_SQRT2, INV_SQRT2);
    vec2 w = mix(a, b, h);
    float lw = max(length(w), 0.000001);
    vec2 dir = w / lw;
    vec2 dw = b - a;
    vec2 ddir = (dw - dir * dot(dir, dw)) / lw;
    d = ddir * hermiteDerivative(local);
    return vec2(1.0 - alpha) + alpha * dir;
}

vec2 patchMap(vec2 uv, float alpha, out mat2 jacobian)
{
    vec2 dTop, dRight;
    vec2 top = topEdge(uv.x, alpha, dTop);
    vec2 rightSwapped = topEdge(uv.y, alpha, dRight);
    vec2 right = rightSwapped.yx;
    dRight = dRight.yx;
    vec2 T = top - vec2(uv.x, 1.0);
    vec2 S = right - vec2(1.0, uv.y);
    vec2 dT = dTop - vec2(1.0, 0.0);
    vec2 dS = dRight - vec2(0.0, 1.0);
    float k = alpha * (INV_SQRT2 - 1.0);
    float hu = quintic(uv.x), hv = quintic(uv.y);
    float dhu = quinticDerivative(uv.x), dhv = quinticDerivative(uv.y);
    vec2 point = uv + hv * T + hu * S - hu * hv * vec2(k);
    vec2 du = vec2(1.0, 0.0) + hv * dT + dhu * S - dhu * hv * vec2(k);
    vec2 dv = vec2(0.0, 1.0) + dhv * T + hu * dS - hu * dhv * vec2(k);
    jacobian = mat2(du, dv);
    return point;
}

vec2 discToSquare(vec2 m)
{
    float x = m.x, y = m.y;
    float a = 2.0 + x * x - y * y;
    float b = 2.0 - x * x + y * y;
    float xs = (sqrt(max(a + 2.0 * SQRT2 * x, 0.0)) - sqrt(max(a - 2.0 * SQRT2 * x, 0.0))) * 0.5;
    float ys = (sqrt(max(b + 2.0 * SQRT2 * y, 0.0)) - sqrt(max(b - 2.0 * SQRT2 * y, 0.0))) * 0.5;
    return vec2(xs, ys);
}

vec2 inversePatchMap(vec2 m, float alpha)
{
    float corner = 1.0 - alpha + alpha * INV_SQRT2;
    if (abs(m.x - corner) <= 0.00001 && abs(m.y - corner) <= 0.00001)
        return vec2(1.0);
    vec2 x = clamp(mix(m, discToSquare(m), alpha), 0.0, 1.0);
    for (int i = 0; i < 5; ++i) {
        mat2 j;
        vec2 e = patchMap(x, alpha, j) - m;
        if (dot(e, e) <= 1e-10)
            break;
        float det = j[0][0] * j[1][1] - j[1][0] * j[0][1];
        if (abs(det) < 1e-12)
            break;
        mat2 inv = mat2(j[1][1], -j[0][1], -j[1][0], j[0][0]) / det;
        x = clamp(x - inv * e, 0.0, 1.0);
    }
    return x;
}

bool insideCornerPatches(vec2 p, float E)
{
    vec2 D = g_half - abs(p);
    return D.x < E && D.y < E;
}

vec2 remapCorner(vec2 p, float a, float b)
{
    a = clamp(a, 0.0, g_maxR);
    b = clamp(b, 0.0, g_maxR);
    if (abs(a - b) <= 0.0001)
        return p;
    float E = min(max(max(g_bezel, max(a, b)), 1.0), g_maxR);
    vec2 D = g_half - abs(p);
    if (D.x >= E || D.y >= E)
        return p;
    vec2 c = 1.0 - D / E;
    vec2 unitPoint = inversePatchMap(c, a / E);
    mat2 unused;
    vec2 mapped = patchMap(unitPoint, b / E, unused);
    return signOf(p) * (g_half - E + mapped * E);
}

float arcDepth(float d, float r)
{
    return d < r ? r - sqrt(max(0.0, d * (2.0 * r - d))) : 0.0;
}

float sourceDepth(vec2 p, float R)
{
    if (R >= g_bezel)
        return bezelDepth(p, R);
    vec2 D = g_half - abs(p);
    float top = clamp((D.y - arcDepth(D.x, R)) / g_bezel, 0.0, 1.0);
    float side = clamp((D.x - arcDepth(D.y, R)) / g_bezel, 0.0, 1.0);
    float w = 6.0 * top * side * (1.0 - top) * (1.0 - side);
    float m = min(top, side);
    float diff = abs(top - side);
    if (w <= 0.00001 || diff >= w)
        return m;
    float k = 1.0 - diff / w;
    return clamp(m + 0.5 * diff * k * k, 0.0, 1.0);
}

vec2 preserveDepth(vec2 p, vec2 remapped, float R, float Rp)
{
    float strength = clamp((Rp - R) / g_bezel, 0.0, 1.0);
    float E = min(max(max(g_bezel, max(R, Rp)), 1.0), g_maxR);
    if (strength <= 0.00001 || !insideCornerPatches(p, E))
        return remapped;
    float target = mix(bezelDepth(remapped, Rp), sourceDepth(p, R), strength);
    vec2 x = remapped;
    float limit = g_bezel * g_bezel;
    for (int i = 0; i < 3; ++i) {
        float err = bezelDepth(x, Rp) - target;
        if (abs(err) <= 0.00001)
            break;
        vec2 g = -roundBoxGradient(x, Rp) / g_bezel;
        float g2 = dot(g, g);
        if (g2 <= 1e-10)
            break;
        x += clamp(-err * g / g2, vec2(-limit), vec2(limit));
    }
    return x;
}

vec3 tap(vec2 uv)
{
    return textureLod(source, clamp(uv, vec2(0.002), vec2(0.998)), 0.0).rgb;
}

void main()
{
    vec2 size = max(itemSize, vec2(1.0));
    g_half = size * 0.5;
    g_maxR = min(g_half.x, g_half.y);
    g_bezel = clamp(bezelWidth, 1.0, max(g_maxR - 1.0, 1.0));
    vec2 p = qt_TexCoord0 * size - g_half;
    float R = clamp(radius, 0.0, g_maxR);
    float sd = roundBoxDistance(p, R);

    float s = length(vec2(dFdx(sd), dFdy(sd)));
    float soft = max(2.0 * s, 2.0);
    float crisp = max(s, 0.0001) * 0.5;
    float edge = mix(soft, crisp, smoothstep(0.0, 0.25, rimOpacity));
    float shapeAlpha = smoothstep(edge, -edge, sd);

    float Rp = clamp(max(R, g_bezel), 0.0, g_maxR);
    float band = specular > 0.0001 ? max(g_bezel, 5.0) : g_bezel;
    float safety = max(Rp - R, 0.0) * (1.0 + INV_SQRT2);

    vec2 sampleUv = qt_TexCoord0;
    float shift = 0.0;
    bool inBand = false;
    float e = 0.0;
    float slope = 0.0;
    vec2 n = vec2(0.0);
    if (-sd <= band + safety) {
        vec2 shading = preserveDepth(p, remapCorner(p, R, Rp), R, Rp);
        e = -roundBoxDistance(shading, Rp);
        if (e <= band) {
            inBand = true;
            float t = clamp(e / g_bezel, 0.0, 1.0);
            n = roundBoxGradient(shading, Rp);
            float P = max(profilePower, 1.0);
            float om = 1.0 - t;
            float base = 1.0 - pow(om, P);
            float h = pow(max(base, 0.0), 1.0 / P);
            float derivative = pow(om, P - 1.0) * h / max(base, 0.0001);
            float maxTan = max(refractionMaxTan, 0.1);
            slope = min(derivative * max(thickness, 0.0) / g_bezel, maxTan);
            float ramp = mix(contentEdgePull, 1.0, smoothstep(0.0, contentRampEnd, t));
            float maxDisplacement = min(min(g_bezel * 0.85, thickness * 0.75), 48.0) * max(maxTan / 2.75, 1.0);
            float sinI = slope / sqrt(slope * slope + 1.0);
            float sinR = clamp(sinI / max(ior, 1.0001), 0.0, 0.999);
            float tanR = sinR / sqrt(max(1.0 - sinR * sinR, 0.0001));
            shift = min(thickness * max(slope - tanR, 0.0), maxDisplacement) * ramp;
            sampleUv = shading / size + 0.5 - n * shift / size;
        }
    }

    // Derivatives are taken outside the branches above, where every pixel takes part.
    float stretchX = length(vec2(dFdx(sampleUv.x), dFdy(sampleUv.x))) * size.x;
    float stretchY = length(vec2(dFdx(sampleUv.y), dFdy(sampleUv.y))) * size.y;
    float filterWidth = shift > 0.5 ? clamp(max(max(stretchX, stretchY) - 1.0, 0.0) * 0.85, 0.0, 2.5) : 0.0;

    vec3 col;
    if (filterWidth < 0.01) {
        col = tap(sampleUv);
    } else {
        vec2 dx = vec2(filterWidth / size.x, 0.0);
        vec2 dy = vec2(0.0, filterWidth / size.y);
        col = 0.36 * tap(sampleUv)
              + 0.16 * (tap(sampleUv + dx) + tap(sampleUv - dx) + tap(sampleUv + dy) + tap(sampleUv - dy));
    }

    if (inBand && specular > 0.0001) {
        vec3 N = normalize(vec3(n * slope, 1.0));
        float F = 0.04 + 0.96 * pow(1.0 - clamp(N.z, 0.0, 1.0), 5.0);
        float rimTerm = abs(dot(n, normalize(lightDirection))) * (1.0 - smoothstep(0.0, g_bezel * 0.45, e));
        col += F * pow(rimTerm, 1.35) * specular;
        col += smoothstep(0.0, 2.0, e) * (1.0 - smoothstep(2.0, 5.0, e)) * 0.12 * specular;
    }

    if (inBand && innerShadow > 0.0001)
        col *= mix(1.0, 0.75, (1.0 - smoothstep(0.0, g_bezel * 0.6, e)) * innerShadow);

    float rim = 0.0;
    if (rimOpacity > 0.0001) {
        float line = 1.0 - smoothstep(0.0, 1.5, abs(sd + 0.75));
        float facing = dot(roundBoxGradient(p, R), -normalize(lightDirection)) * 0.5 + 0.5;
        rim = line * rimOpacity * mix(0.35, 1.0, facing);
    }

    if (shapeAlpha <= 0.0) {
        fragColor = vec4(0.0);
        return;
    }
    if (tint > 0.0001)
        col = mix(col, vec3(1.0), tint);
    if (colorOpacity > 0.0001)
        col = mix(col, color.rgb, colorOpacity);
    col += rim;
    float alpha = shapeAlpha * qt_Opacity;
    fragColor = vec4(clamp(col, 0.0, 1.0) * alpha, alpha);
}
