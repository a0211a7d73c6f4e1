/*
 * Draws the engine's frames with OpenGL 3.3 and, where the context has 4.3 and compute is allowed,
 * runs GPU buffers, dispatches and indirect draws. BeginFrame stores the frame's camera, light and
 * fog, clears and paints the sky; Draw and DrawIndirect then pick a program, send it the frame's
 * uniforms and the material's values, and issue the call; EndScene puts the GL state back for the
 * overlays. Meshes, instance batches, programs and buffers are kept in maps by id, index or name,
 * and are refilled only when a version or a changed range says so. Calls to glUseProgram and the
 * blend state are cached in current_ and blendState_, so code that changes either directly must
 * reset or update the cached value. The GL context must be current for every call, the destructor
 * included.
 */
#include "platform/render/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/GLShaderSources.h"

namespace platform {
namespace {

// Position 3, normal 3, uv 2 and color 4 make 12 floats, or 48 bytes per vertex. MeshFor's packing
// order and its sizes table must both add up to this.
constexpr int kFloatsPerVertex = 12;
// Serves both as the interval between sweeps and as the idle age, in frames, past which a GPU copy
// is freed.
constexpr int kSweepEveryFrames = 120;

// Whether a shader compiled or a program linked; the driver's log goes to `error` when not.
template <class GetStatus, class GetLog>
bool Succeeded(GLuint id, GLenum what, GetStatus getStatus, GetLog getLog, std::string& error) {
  // The getters are passed in because shaders and programs have separate but identically shaped
  // query calls. A log longer than 2047 characters is cut, since the last byte holds the
  // terminator.
  GLint ok = 0;
  getStatus(id, what, &ok);
  if (ok) return true;
  char log[2048] = {};
  getLog(id, sizeof log, nullptr, log);
  error = log;
  return false;
}

// Returns 0 on failure, which GL never uses as a shader name, so callers can test the result
// directly. On success the caller owns the shader and must delete it.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  if (!Succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, error)) {
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const std::string& vs, const std::string& fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here and goes away with the program, so
  // deleting both now means that neither the success nor the failure path has to track them.
  glDeleteShader(v);
  glDeleteShader(f);
  if (!Succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, error)) {
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Locations stay -1 for uniforms a program does not use, so callers can pass any field without
// checking it first.
void Vec3Uniform(GLint loc, Vector3 v) {
  if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
// Alpha is dropped, as the color uniforms sent this way have three components.
void Vec3Uniform(GLint loc, Color c) {
  if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}

// A shared header with its "#version 330 core" line raised to `version`.
std::string WithVersion(const char* header, int32_t version) {
  // Only the "#version 330" prefix is replaced, so the rest of the line, such as " core",
  // survives: with 430 the line becomes "#version 430 core". The header must start with that
  // prefix; versions up to 330 leave it untouched.
  std::string h = header;
  if (version > 330) h.replace(0, std::strlen("#version 330"), "#version " + std::to_string(version));
  return h;
}

}  // namespace

// A program with the locations of its fixed uniforms and its named (shader-value) uniforms.
struct GLRenderBackend::Program {
  // An id of 0 marks a program that failed or cannot run here. The entry still exists, so lookups
  // stop at it instead of building again.
  GLuint id = 0;
  GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, cameraPos = -1, fog = -1, fogColor = -1,
        fogRange = -1, invViewProj = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1;
  struct Named {
    int property;
    GLint location;
    GLenum type;
    GLint size;             // array length
    GLint lengthLocation;   // "<name>_Length", or -1
    uint64_t uploaded = 0;  // the version of the value last sent (0: none yet)
  };
  // The uploaded versions are kept per program because uniform values are program state in GL:
  // they survive switching to another program and back.
  std::vector<Named> named;
  uint64_t frameSet = 0;  // the frame whose fixed uniforms were last set
};

struct GLRenderBackend::GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  // 0 means never filled, so MeshFor uploads a mesh whose version is anything else.
  uint64_t version = 0;
  GLsizei indexCount = 0;
  // Set at each upload from the mesh's topology, together with indexCount, so the draw calls need
  // not look at the Mesh again.
  GLenum mode = GL_TRIANGLES;
  uint64_t lastUsed = 0;
};

// The buffer has a fixed capacity of DRAW_MESH_INSTANCED_LIMIT instances, so a batch that grows
// within the limit never needs a new allocation.
struct GLRenderBackend::GpuBatch {
  GLuint vbo = 0;
  uint64_t lastUsed = 0;
};

std::unique_ptr<GLRenderBackend::Program> GLRenderBackend::MakeProgram(const std::string& vertex,
                                                                       const std::string& fragment,
                                                                       std::string& error) {
  auto p = std::make_unique<Program>();
  p->id = Link(vertex, fragment, error);
  if (!p->id) return nullptr;
  const std::pair<GLint Program::*, const char*> fixed[] = {
      {&Program::viewProj, "u_viewProj"},     {&Program::lightDir, "u_lightDir"},
      {&Program::lightColor, "u_lightColor"}, {&Program::ambient, "u_ambient"},
      {&Program::cameraPos, "u_cameraPos"},   {&Program::fog, "u_fog"},
      {&Program::fogColor, "u_fogColor"},     {&Program::fogRange, "u_fogRange"},
      {&Program::invViewProj, "u_invViewProj"}, {&Program::skyTop, "u_skyTop"},
      {&Program::skyHorizon, "u_skyHorizon"}, {&Program::skyBottom, "u_skyBottom"}};
  // A uniform the program lacks, or that the GLSL compiler removed as unused, gets -1 here, and
  // the setters skip it.
  for (const auto& [member, uniform] : fixed) (*p).*member = glGetUniformLocation(p->id, uniform);
  // Every uniform whose name starts with "_" is a shader value looked up by name.
  GLint count = 0;
  glGetProgramiv(p->id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p->id, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
    std::string n(name, static_cast<size_t>(len));
    if (n.empty() || n[0] != '_') continue;
    // GL reports an array as "_Weights[0]" with its length in `size`. Cutting at the bracket gives
    // "_Weights", the name the property id is made from, and it must happen before "_Length" is
    // appended or tested.
    if (auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
    // A "_Length" uniform is not a property of its own: SetShaderValues writes it along with its
    // array through lengthLocation.
    if (n.size() > 7 && n.compare(n.size() - 7, 7, "_Length") == 0) continue;
    GLint lengthLoc = glGetUniformLocation(p->id, (n + "_Length").c_str());
    p->named.push_back({Shader::PropertyToID(n), glGetUniformLocation(p->id, n.c_str()), type, size, lengthLoc});
  }
  return p;
}

// The program of a shader kind, built on first use. One that does not build is reported once
// (in error() while constructing, as a log line later) and its draws are skipped.
GLRenderBackend::Program* GLRenderBackend::BuildProgram(ShaderKind kind) {
  if (kind.index() < 0 || kind.index() >= ShaderLibrary::Count()) return nullptr;
  const auto i = static_cast<size_t>(kind.index());
  if (programs_.size() <= i) programs_.resize(i + 1);
  // An existing entry settles the matter either way. Growing the vector moves only the
  // unique_ptrs, so Program pointers held elsewhere, such as current_, stay valid.
  if (programs_[i]) return programs_[i]->id ? programs_[i].get() : nullptr;
  const ShaderSource& source = ShaderLibrary::Source(kind);
  // This path sets no error, so the constructor, which stops only when error_ is filled, carries
  // on without the 4.3 shaders on a 3.3 context.
  if (source.glslVersion > 330 && !compute_) {
    programs_[i] = std::make_unique<Program>();  // needs buffers this context lacks: never drawn
    return nullptr;
  }
  std::string err;
  programs_[i] = MakeProgram(WithVersion(kShaderVertexHeader, source.glslVersion) + source.vertex,
                             WithVersion(kShaderFragmentHeader, source.glslVersion) + source.fragment, err);
  if (programs_[i]) return programs_[i].get();
  programs_[i] = std::make_unique<Program>();  // id 0: failed, not tried again
  const std::string message = "shader " + ShaderLibrary::Name(kind) + ": " + err;
  // ok_ turns true only at the end of the constructor, so it tells a start-up failure, which the
  // constructor reports through error_, from a shader registered later, which must not disable the
  // whole backend.
  if (ok_)
    Log::Error(message);
  else
    error_ = message;
  return nullptr;
}

GLRenderBackend::GLRenderBackend(RenderSurface* surface, bool allowCompute) : surface_(surface) {
  // epoxy_gl_version() gives major times 10 plus minor, so 33 is OpenGL 3.3 and a 3.2 context is
  // reported as "3.2" by the division and remainder.
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL 3.3 is needed, this context has " + std::to_string(epoxy_gl_version() / 10) + "." +
             std::to_string(epoxy_gl_version() % 10);
    return;
  }
  // Must be set before the programs are built, since BuildProgram reads it to decide whether
  // shaders above GLSL 330 can run.
  compute_ = allowCompute && epoxy_gl_version() >= 43;
  std::string err;
  sky_ = MakeProgram(kSkyVertexSource, kSkyFragmentSource, err);
  if (!sky_) {
    error_ = "shader Sky: " + err;
    return;
  }
  // Every program known now is built now, so a broken one shows at start-up.
  for (int32_t kind = 0; kind < ShaderLibrary::Count(); ++kind)
    if (!BuildProgram(ShaderLibrary::At(kind)) && !error_.empty()) return;
  // A core profile refuses to draw without a bound vertex array, even when the shader reads no
  // attributes. These two stay empty and serve the sky and the indirect draws.
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &emptyVao_);
  ok_ = true;
}

GLRenderBackend::~GLRenderBackend() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ebo);
  }
  for (auto& [id, b] : batches_) glDeleteBuffers(1, &b->vbo);
  // Entries for failed programs hold id 0, which glDeleteProgram ignores.
  for (auto& p : programs_)
    if (p) glDeleteProgram(p->id);
  if (sky_) glDeleteProgram(sky_->id);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  for (auto& [id, b] : gpuBuffers_) {
    glDeleteBuffers(1, &b.buffer);
    if (b.counter) glDeleteBuffers(1, &b.counter);
  }
  for (auto& [name, program] : computePrograms_)
    if (program) glDeleteProgram(program);
  ReleaseSceneTarget();
}

void GLRenderBackend::BeginFrame(const FrameInfo& frame) {
  frame_ = frame;
  ++frameNumber_;
  current_ = nullptr;
  // -1 matches neither 0 nor 1, so the frame's first draw sets blending and depth writes whatever
  // state was left behind.
  blendState_ = -1;
  int w = frame.width, h = frame.height;
  // With a surface, its drawable size takes over from the size in FrameInfo, and frame_ keeps the
  // result for the blit in EndScene and for ReadPixels.
  if (surface_) surface_->DrawableSize(w, h);
  frame_.width = w;
  frame_.height = h;
  // A scale outside the open range 0 to 1 counts as full size, so the offscreen target is used
  // only for shrinking. Sizes round to the nearest pixel, never below 1: a width of 1281 at 0.5
  // gives 640.5 + 0.5 = 641.
  const float scale = frame.renderScale > 0 && frame.renderScale < 1 ? frame.renderScale : 1.0f;
  sceneScaled_ = scale < 1;
  if (sceneScaled_) {
    BindSceneTarget(std::max(1, static_cast<int>(w * scale + 0.5f)), std::max(1, static_cast<int>(h * scale + 0.5f)));
    glViewport(0, 0, sceneWidth_, sceneHeight_);
  } else {
    glViewport(0, 0, w, h);
  }
  glDisable(GL_CULL_FACE);
  // glClear obeys the depth mask, so with depth writes still off the depth buffer would keep the
  // last frame's values.
  glDepthMask(GL_TRUE);
  glClearColor(frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSky();
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a surface drawn again at exactly the same depth pass the test; plain less
  // would reject it.
  glDepthFunc(GL_LEQUAL);
}

void GLRenderBackend::DrawSky() {
  Program& p = *sky_;
  glUseProgram(p.id);
  current_ = nullptr;
  // The inverse takes clip space back to world space, from which a view ray per pixel can be
  // found.
  glm::mat4 inv = glm::inverse(frame_.projection.m * frame_.view.m);
  glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, &inv[0][0]);
  Vec3Uniform(p.cameraPos, frame_.cameraPosition);
  Vec3Uniform(p.skyTop, frame_.skyTop);
  Vec3Uniform(p.skyHorizon, frame_.skyHorizon);
  Vec3Uniform(p.skyBottom, frame_.skyBottom);
  // The sky must leave the depth buffer at its cleared far value, so that everything drawn
  // afterwards covers it. BeginFrame turns the depth test back on once this returns.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

GLRenderBackend::Program* GLRenderBackend::ProgramFor(const Material& material) {
  // A negative index becomes a huge size_t, fails the bounds test and falls through to
  // BuildProgram, which rejects it. The common case costs one vector lookup.
  const auto i = static_cast<size_t>(material.shader.index());
  if (i < programs_.size() && programs_[i]) return programs_[i]->id ? programs_[i].get() : nullptr;
  return BuildProgram(material.shader);
}

void GLRenderBackend::Use(Program& p) {
  if (current_ != &p) {
    glUseProgram(p.id);
    current_ = &p;
  }
  // frame_ does not change between BeginFrame and EndScene, so each program needs these uniforms
  // once per frame, on its first use. The program must already be bound, because glUniform calls
  // act on the current one.
  if (p.frameSet == frameNumber_) return;
  p.frameSet = frameNumber_;
  glm::mat4 vp = frame_.projection.m * frame_.view.m;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &vp[0][0]);
  Vec3Uniform(p.lightDir, frame_.lightDirection.normalized());
  Vec3Uniform(p.lightColor, frame_.lightColor);
  Vec3Uniform(p.ambient, frame_.ambient);
  Vec3Uniform(p.cameraPos, frame_.cameraPosition);
  if (p.fog >= 0) glUniform1i(p.fog, frame_.fog ? 1 : 0);
  Vec3Uniform(p.fogColor, frame_.fogColor);
  if (p.fogRange >= 0) glUniform2f(p.fogRange, frame_.fogStart, frame_.fogEnd);
}

void GLRenderBackend::SetShaderValues(Program& p, const DrawItem& item) {
  // Defaults for values nobody set, with versions no write ever reaches.
  static const ShaderValue kWhite = [] {
    ShaderValue v;
    v.kind = ShaderValue::Kind::Vector;
    v.v = {1, 1, 1, 1};
    v.version = UINT64_MAX - 1;
    return v;
  }();
  static const ShaderValue kZero = [] {
    ShaderValue v;
    v.version = UINT64_MAX - 2;
    return v;
  }();
  const ShaderProperties& globals = Shader::Globals();
  for (Program::Named& u : p.named) {
    // The most specific source wins: the draw's own block, then the material, then the globals,
    // then a default. The default is white for the color property, so an unset tint leaves colors
    // unchanged when multiplied, and zero for the rest.
    const ShaderValue* v = item.block ? item.block->Find(u.property) : nullptr;
    if (!v) v = item.material->properties().Find(u.property);
    if (!v) v = globals.Find(u.property);
    if (!v) v = u.property == ShaderIds::Color() ? &kWhite : &kZero;
    // The skip works across materials too: two draws that resolve to the same value send it once.
    // It relies on no two different values sharing a version, wherever they were set.
    if (v->version == u.uploaded) continue;  // equal versions hold equal values
    u.uploaded = v->version;
    switch (u.type) {
      case GL_FLOAT: {
        if (v->kind == ShaderValue::Kind::FloatArray) {
          // The count is limited by both the GLSL array and the data. For an array of 8, 12 floats
          // send 8 and 3 floats send 3; in the second case elements 3 to 7 keep their old
          // contents, so the shader must go by the "_Length" uniform.
          GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(v->floats.size()));
          if (n > 0) glUniform1fv(u.location, n, v->floats.data());
          if (u.lengthLocation >= 0) glUniform1i(u.lengthLocation, n);
        } else {
          // A single value given to an array uniform fills only element 0 and reports length 0. A
          // vector given to a float uniform contributes its x.
          glUniform1f(u.location, v->kind == ShaderValue::Kind::Float ? v->f : v->v.x);
          if (u.lengthLocation >= 0) glUniform1i(u.lengthLocation, 0);
        }
        break;
      }
      case GL_FLOAT_VEC4: {
        if (v->kind == ShaderValue::Kind::VectorArray) {
          GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(v->vectors.size()));
          if (n > 0) glUniform4fv(u.location, n, &v->vectors[0].x);
        } else if (v->kind == ShaderValue::Kind::Vector) {
          glUniform4f(u.location, v->v.x, v->v.y, v->v.z, v->v.w);
        } else {
          // A plain float is spread over all four components, so the zero default clears the whole
          // vector.
          glUniform4f(u.location, v->f, v->f, v->f, v->f);
        }
        break;
      }
      default:
        break;
    }
  }
}

GLRenderBackend::GpuMesh* GLRenderBackend::MeshFor(const Mesh& mesh) {
  auto& slot = meshes_[mesh.id()];
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ebo);
  }
  GpuMesh& g = *slot;
  // Marked before the version check, so an unchanged mesh that is still drawn is not swept.
  g.lastUsed = frameNumber_;
  if (g.version == mesh.version()) return &g;
  g.version = mesh.version();

  const size_t n = mesh.vertices().size();
  // An optional stream counts only when it has exactly one entry per vertex. With 24 vertices and
  // 20 uvs, the uvs are ignored and every vertex gets (0, 0); missing normals point up and missing
  // colors are white.
  const bool hasNormals = mesh.normals().size() == n, hasUv = mesh.uv().size() == n,
             hasColors = mesh.colors().size() == n;
  std::vector<float> interleaved(n * kFloatsPerVertex);
  for (size_t i = 0; i < n; ++i) {
    float* o = &interleaved[i * kFloatsPerVertex];
    const Vector3 p = mesh.vertices()[i];
    const Vector3 nn = hasNormals ? mesh.normals()[i] : Vector3::up();
    const Vector2 t = hasUv ? mesh.uv()[i] : Vector2{};
    const Color c = hasColors ? mesh.colors()[i] : Color::white();
    const float v[kFloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a};
    std::memcpy(o, v, sizeof v);
  }
  // The vertex array must be bound first, because it records the attribute pointers and the index
  // buffer binding made below. Draw then needs only to bind it.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const GLint sizes[4] = {3, 3, 2, 4};
  // With sizes 3, 3, 2 and 4 the byte offsets come out as 0, 12, 24 and 32, ending at the 48-byte
  // stride. Locations 0 to 3 belong to the mesh; 4 to 8 are left for the instance data.
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  // The indices are stored as int32_t and drawn as GL_UNSIGNED_INT; the bits agree as long as no
  // index is negative.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(int32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh.indices().size());
  g.mode = mesh.topology() == MeshTopology::Points ? GL_POINTS : GL_TRIANGLES;
  return &g;
}

void GLRenderBackend::Draw(const DrawItem& item) {
  Program* program = ProgramFor(*item.material);
  if (!program) return;
  Program& p = *program;
  Use(p);
  SetShaderValues(p, item);
  const int blend = item.material->transparent ? 1 : 0;
  // Transparent draws blend over what is there and do not write depth, so they do not hide each
  // other, while the depth test still keeps them behind opaque surfaces.
  if (blend != blendState_) {
    blendState_ = blend;
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
  }
  GpuMesh* mesh = MeshFor(*item.mesh);
  // Needed even after MeshFor, which binds the vertex array only when it uploads.
  glBindVertexArray(mesh->vao);

  if (!item.batch) {
    // A single draw: the per-instance attributes are constants.
    for (GLuint a = 4; a <= 8; ++a) glDisableVertexAttribArray(a);
    // The four matrix columns go to locations 4 to 7 and a white instance color to 8. The arrays
    // are disabled first because the vertex array remembers an earlier instanced draw of the same
    // mesh, and an enabled array would override these constants.
    const float* m = item.model.data();
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(4 + c, m + 4 * c);
    glVertexAttrib4f(8, 1, 1, 1, 1);
    glDrawElements(mesh->mode, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    return;
  }

  // This also leaves the batch's buffer bound to GL_ARRAY_BUFFER, which the glVertexAttribPointer
  // calls below capture. They are repeated per draw because one mesh can be drawn with different
  // batches.
  UploadBatch(*item.batch, item.upload);
  const GLsizei stride = sizeof(InstanceData);
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(4 + c);
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(sizeof(float) * 4 * c));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(4 + c, 1);
  }
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InstanceData, color)));
  glVertexAttribDivisor(8, 1);
  glDrawElementsInstanced(mesh->mode, mesh->indexCount, GL_UNSIGNED_INT, nullptr, item.instanceCount);
}

void GLRenderBackend::UploadBatch(const InstanceBatch& batch, InstanceBatch::Range range) {
  // A batch that was swept and is drawn again gets a new buffer here, so it is filled whole even
  // if the caller reports no changes.
  auto& slot = batches_[batch.id()];
  bool fresh = false;
  if (!slot) {
    slot = std::make_unique<GpuBatch>();
    glGenBuffers(1, &slot->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, DRAW_MESH_INSTANCED_LIMIT * sizeof(InstanceData), nullptr, GL_DYNAMIC_DRAW);
    fresh = true;
  }
  slot->lastUsed = frameNumber_;
  // Bound before the early return below, since Draw sets its pointers from this binding even when
  // nothing is uploaded.
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  // A new buffer gets every instance; a known one only the slots that changed.
  const int begin = fresh ? 0 : std::max(range.begin, 0);
  // The end is exclusive and clamped to the live instances: a range of 10 to 50 on a batch of 40
  // uploads instances 10 to 39, which is 30 records.
  const int end = fresh ? batch.count() : std::min(range.end, batch.count());
  if (end <= begin) return;
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(begin) * static_cast<GLintptr>(sizeof(InstanceData)),
                  static_cast<GLsizeiptr>(end - begin) * static_cast<GLsizeiptr>(sizeof(InstanceData)),
                  batch.data() + begin);
  uploadedBytes_ += static_cast<uint64_t>(end - begin) * sizeof(InstanceData);
}

void GLRenderBackend::BindSceneTarget(int width, int height) {
  // Renderbuffers cannot be stretched, so any change of size rebuilds all three objects; otherwise
  // the target is reused from frame to frame.
  if (!sceneFbo_ || width != sceneWidth_ || height != sceneHeight_) {
    ReleaseSceneTarget();
    sceneWidth_ = width;
    sceneHeight_ = height;
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
}

void GLRenderBackend::ReleaseSceneTarget() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  // Zeroing the names makes a second release harmless and makes BindSceneTarget create a new
  // target next time.
  sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
}

void GLRenderBackend::EndScene() {
  if (sceneScaled_) {
    // The scaled 3D view fills the drawable; the overlays draw over it at full size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only color is copied: GL allows linear filtering for color alone and refuses a scaled depth
    // blit with it.
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, frame_.width, frame_.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame_.width, frame_.height);
    sceneScaled_ = false;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
  current_ = nullptr;
  blendState_ = -1;
  if (frameNumber_ % kSweepEveryFrames == 0) Sweep();
}

// Frees the GPU copies of meshes and batches that were not drawn for a while.
void GLRenderBackend::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // A mesh last drawn in frame 100 survives the sweep at 120 and goes at 240, where its age is
    // 140. One last drawn in frame 120 has an age of exactly 120 at 240 and stays until 360.
    if (frameNumber_ - it->second->lastUsed > kSweepEveryFrames) {
      glDeleteVertexArrays(1, &it->second->vao);
      glDeleteBuffers(1, &it->second->vbo);
      glDeleteBuffers(1, &it->second->ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (frameNumber_ - it->second->lastUsed > kSweepEveryFrames) {
      glDeleteBuffers(1, &it->second->vbo);
      it = batches_.erase(it);
    } else {
      ++it;
    }
  }
}

bool GLRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = frame_.width;
  height = frame_.height;
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(height));
  // Forget earlier errors (a bounded number): only the read's own count.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  // The back buffer's contents are undefined after a swap, so the read has to come before Present.
  // It also expects framebuffer 0 to be bound, as EndScene leaves it after a scaled frame.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  // OpenGL rows run bottom up; PNG rows top down.
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
  return glGetError() == GL_NO_ERROR;
}

void GLRenderBackend::Present() {
  if (surface_) surface_->Swap();
}

void GLRenderBackend::Finish() { glFinish(); }

// ---- GPU buffers and compute (4.3 contexts) ----

void GLRenderBackend::CreateBuffer(uint64_t id, ComputeBufferType type, int32_t count, int32_t stride) {
  if (!compute_) return;
  GpuBuffer b;
  b.type = type;
  // Both factors are widened before multiplying, so large buffers do not overflow int32_t.
  // SetBufferData and ReadBuffer check their ranges against this byte size.
  b.size = static_cast<size_t>(count) * static_cast<size_t>(stride);
  glGenBuffers(1, &b.buffer);
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, b.buffer);
  // Zeroed, as a new buffer reads everywhere.
  std::vector<uint8_t> zeros(b.size, 0);
  glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(b.size, 4)),
               b.size ? zeros.data() : nullptr, GL_DYNAMIC_DRAW);
  // The append counter lives in a small storage buffer of its own, so that shaders can bind it as
  // a separate block. For other types `counter` is not created.
  if (type == ComputeBufferType::Append) {
    const uint32_t zero = 0;
    glGenBuffers(1, &b.counter);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, b.counter);
    glBufferData(GL_SHADER_STORAGE_BUFFER, sizeof zero, &zero, GL_DYNAMIC_DRAW);
  }
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
  gpuBuffers_[id] = b;
}

void GLRenderBackend::SetBufferData(uint64_t id, size_t offset, const void* data, size_t bytes) {
  auto it = gpuBuffers_.find(id);
  // An unknown id, as on a context without compute, and a range past the end are both dropped
  // without a message.
  if (it == gpuBuffers_.end() || bytes == 0 || offset + bytes > it->second.size) return;
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, it->second.buffer);
  glBufferSubData(GL_SHADER_STORAGE_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

void GLRenderBackend::SetBufferCounter(uint64_t id, uint32_t value) {
  auto it = gpuBuffers_.find(id);
  if (it == gpuBuffers_.end() || !it->second.counter) return;
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, it->second.counter);
  glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, sizeof value, &value);
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

bool GLRenderBackend::ReadBuffer(uint64_t id, size_t offset, void* out, size_t bytes) {
  auto it = gpuBuffers_.find(id);
  if (it == gpuBuffers_.end() || offset + bytes > it->second.size) return false;
  if (bytes == 0) return true;
  // Makes earlier shader writes visible to the read below; without it the copy could return data
  // from before a dispatch.
  glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, it->second.buffer);
  glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), out);
  glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
  return true;
}

void GLRenderBackend::ReleaseBuffer(uint64_t id) {
  auto it = gpuBuffers_.find(id);
  if (it == gpuBuffers_.end()) return;
  glDeleteBuffers(1, &it->second.buffer);
  if (it->second.counter) glDeleteBuffers(1, &it->second.counter);
  gpuBuffers_.erase(it);
}

void GLRenderBackend::BindBuffers(unsigned program, const std::vector<BufferBinding>& buffers) {
  // Binding points are handed out in order, and only to blocks the program really has. An append
  // buffer A followed by B gives A point 0, "A_Counter" point 1 and B point 2; if the program
  // lacks "A_Counter", B gets point 1.
  GLuint point = 0;
  auto bind = [&](const std::string& block, GLuint buffer) {
    const GLuint index = glGetProgramResourceIndex(program, GL_SHADER_STORAGE_BLOCK, block.c_str());
    if (index == GL_INVALID_INDEX) return;
    glShaderStorageBlockBinding(program, index, point);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, point, buffer);
    ++point;
  };
  for (const BufferBinding& b : buffers) {
    auto it = gpuBuffers_.find(b.buffer);
    // An id that was released or never created is skipped, leaving its block without a new
    // binding.
    if (it == gpuBuffers_.end()) continue;
    bind(b.name, it->second.buffer);
    if (it->second.counter) bind(b.name + "_Counter", it->second.counter);
  }
}

void GLRenderBackend::Dispatch(const DispatchItem& item) {
  if (!compute_ || !item.source) return;
  // Each name is compiled on its first dispatch. A failure stays in the map as 0, so its error is
  // logged once and later dispatches return at once.
  auto [slot, fresh] = computePrograms_.try_emplace(item.program, 0);
  if (fresh) {
    // The group size counts invocations per group along x only, so 4 groups of 64 run the kernel
    // 256 times per row. Values below 1 are raised to 1, as GLSL rejects a zero size.
    const std::string text = "#version 430 core\nlayout(local_size_x = " +
                             std::to_string(std::max(item.source->threadGroupSizeX, 1)) +
                             ", local_size_y = 1, local_size_z = 1) in;\n" + item.source->glsl;
    std::string err;
    GLuint shader = Compile(GL_COMPUTE_SHADER, text, err);
    if (shader) {
      GLuint p = glCreateProgram();
      glAttachShader(p, shader);
      glLinkProgram(p);
      glDeleteShader(shader);
      if (Succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, err))
        slot->second = p;
      else
        glDeleteProgram(p);
    }
    if (!slot->second) Log::Error("compute program " + item.program + ": " + err);
  }
  const GLuint p = slot->second;
  if (!p) return;
  glUseProgram(p);
  // Reset because this binds a program without going through Use, which would otherwise skip
  // glUseProgram for a draw that follows.
  current_ = nullptr;
  if (item.values)
    for (const ComputeValue& v : *item.values) {
      const GLint loc = glGetUniformLocation(p, v.name.c_str());
      if (loc < 0) continue;
      switch (v.kind) {
        case ComputeValue::Kind::Int: glUniform1i(loc, v.i); break;
        case ComputeValue::Kind::Float: glUniform1f(loc, v.f); break;
        case ComputeValue::Kind::Vector: glUniform4f(loc, v.v.x, v.v.y, v.v.z, v.v.w); break;
        case ComputeValue::Kind::Matrix: glUniformMatrix4fv(loc, 1, GL_FALSE, v.m.data()); break;
      }
    }
  if (item.buffers) BindBuffers(p, *item.buffers);
  glDispatchCompute(static_cast<GLuint>(item.groupsX), static_cast<GLuint>(item.groupsY),
                    static_cast<GLuint>(item.groupsZ));
  glUseProgram(0);
}

void GLRenderBackend::Barrier() {
  // The storage bit covers shaders that read what a dispatch wrote; the command bit covers
  // indirect draw arguments written the same way. Dispatch issues no barrier itself, so this must
  // run between it and a draw that uses its results.
  if (compute_) glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_COMMAND_BARRIER_BIT);
}

void GLRenderBackend::DrawIndirect(const IndirectDrawItem& item) {
  if (!compute_ || !item.material) return;
  auto args = gpuBuffers_.find(item.arguments);
  if (args == gpuBuffers_.end()) return;
  Program* program = ProgramFor(*item.material);
  if (!program) return;
  Use(*program);
  // SetShaderValues looks only at the item's block and material, so no mesh, model or batch has to
  // be filled in.
  DrawItem values;
  values.material = item.material;
  SetShaderValues(*program, values);
  // Indirect draws are opaque and write depth; updating blendState_ keeps Draw's cached state true
  // afterwards.
  if (blendState_ != 0) {
    blendState_ = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  std::vector<BufferBinding> bindings;
  for (const auto& [name, buffer] : item.material->buffers())
    if (buffer) bindings.push_back({name, buffer->id(), buffer->type()});
  BindBuffers(program->id, bindings);
  // No vertex attributes are supplied: the vertex shader has to fetch its data from the storage
  // buffers bound above.
  glBindVertexArray(emptyVao_);
  glBindBuffer(GL_DRAW_INDIRECT_BUFFER, args->second.buffer);
  // The null pointer is byte offset 0 in the bound buffer, where GL reads four 32-bit values:
  // vertex count, instance count, first vertex and base instance.
  glDrawArraysIndirect(GL_TRIANGLES, nullptr);
  glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
}

}  // namespace platform
