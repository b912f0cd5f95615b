/*
 * Hosts one LV2 effect plug-in through lilv. load() checks the plug-in, prepares the features it
 * is offered, instantiates it, gives its ports their buffers and activates it; an early return
 * destroys what was built so far. process() then runs it in place on a mono buffer: the signal
 * goes to every audio input and the outputs are averaged back. Control changes do not touch the
 * plug-in's own values directly: they wait in atomics until the next process() takes them over.
 */
#include "PluginInstanceImpl.h"
#include "PluginPorts.h"

#include "QuorvalenPlatform/Paths/PrivateFolder.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/ui/ui.h>
#include <lv2/worker/worker.h>

#include <QLoggingCategory>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

namespace qv {

namespace {

Q_LOGGING_CATEGORY(pluginLog, "quorvalen.plugins", QtInfoMsg)

constexpr std::size_t atomCapacityWords = 1024; // 8 KiB of events per atom port

// Takes over the node and frees it, so it is only for nodes the caller owns, such as port names; a
// port's symbol belongs to lilv and must not come here. Null gives an empty text.
std::string nodeText(LilvNode* node)
{
    std::string text = node ? lilv_node_as_string(node) : "";
    lilv_node_free(node);
    return text;
}

// Why lilv could not instantiate the plug-in: its library does not load (the loader says why, in
// English, for the log: a missing file, a missing symbol of a library it needs), or the plug-in
// itself refused.
PluginLoadError instantiationError(const LilvPlugin* plugin, const std::string& uri)
{
    const LilvNode* library = lilv_plugin_get_library_uri(plugin);
    // lilv allocates the parsed path, which is copied and then released with lilv_free().
    char* parsed = library ? lilv_file_uri_parse(lilv_node_as_uri(library), nullptr) : nullptr;
    if (!parsed)
        return PluginLoadError{PluginLoadError::Kind::libraryNotLoaded, {}};
    const std::string path = parsed;
    lilv_free(parsed);
    // Loading the library once more brings out the reason. RTLD_NOW resolves its functions at
    // once, so a missing symbol fails here and not at a later call.
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        dlclose(handle);
        return PluginLoadError{PluginLoadError::Kind::instantiationFailed, uri};
    }
    // dlerror() clears the message it returns, so it is asked once and the pointer kept.
    const char* error = dlerror();
    qCInfo(pluginLog, "%s does not load: %s", path.c_str(), error ? error : "no reason given");
    return PluginLoadError{PluginLoadError::Kind::libraryNotLoaded, path};
}

// The folder where plug-ins make the files of their state: this user's own, so that no other
// user of the machine reads them or puts files of theirs in their place. Its path, or the
// refusal naming the folder that is not this user's alone.
std::variant<std::string, PluginLoadError> privateStateFolder()
{
    const std::filesystem::path parent = PrivateFolder::temporaryFolder();
    const std::filesystem::path folder = parent / "plugin-state";
    // The parent goes first, because ensure() creates a single level; a refusal there ends the
    // loop before the inner folder is tried.
    for (const auto& each : {parent, folder}) {
        if (const auto refusal = PrivateFolder::ensure(each))
            return PluginLoadError{PluginLoadError::Kind::stateFolderRefused, each.string(), refusal};
    }
    return folder.string();
}

} // namespace

// The plugin pointer belongs to the world, so keptWorld holds the world for as long as this object
// lives. Members are initialised in the order of their declaration, so keptWorld has to be
// declared before the world, urids and types read through it. The rate and block size are also
// kept in the types LV2 options need, because makeFeatures() hands out their addresses.
PluginInstance::Impl::Impl(std::shared_ptr<PluginWorld> world_, const LilvPlugin* plugin_, double rate,
                           int frames, WorkerMode mode)
    : keptWorld(std::move(world_)), world(*keptWorld), plugin(plugin_),
      uri(lilv_node_as_uri(lilv_plugin_get_uri(plugin_))), name(nodeText(lilv_plugin_get_name(plugin_))),
      sampleRate(rate), maximumFrames(frames), sampleRateValue(static_cast<float>(rate)),
      maximumBlock(frames), sequenceType(world.urids().map(LV2_ATOM__Sequence)),
      chunkType(world.urids().map(LV2_ATOM__Chunk)), floatType(world.urids().map(LV2_ATOM__Float)),
      worker(mode)
{
}

PluginInstance::Impl::~Impl()
{
    // The worker stops first, so that no job of its own still calls into the instance being freed.
    // The instance is null when load() gave up before or during instantiation.
    worker.stop();
    if (instance) {
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
}

// Goes through the ports twice: first to create the storage and note the controls, then to hand
// the addresses to the plug-in. Connecting during the first pass would leave dangling pointers,
// since a growing vector moves its elements.
std::optional<PluginLoadError> PluginInstance::Impl::connectPorts()
{
    PortClasses classes(world.world());
    const auto count = lilv_plugin_get_num_ports(plugin);
    std::vector<float> minimums(count, 0.0f), maximums(count, 1.0f), defaults(count, 0.0f);
    lilv_plugin_get_port_ranges_float(plugin, minimums.data(), maximums.data(), defaults.data());
    // Null when the plug-in has no port designated as its enabled switch; enabledControl is then
    // not set here.
    const LilvPort* enabledPort = lilv_plugin_get_port_by_designation(plugin, classes.input, classes.enabled);
    // Sized first: ports are connected to buffers whose addresses never change afterwards.
    for (std::uint32_t index = 0; index < count; ++index) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
        const bool isInput = lilv_port_is_a(plugin, port, classes.input);
        const std::vector<float> audio(static_cast<std::size_t>(maximumFrames), 0.0f);
        if (lilv_port_is_a(plugin, port, classes.audio))
            (isInput ? inputs : outputs).push_back(audio);
        else if (lilv_port_is_a(plugin, port, classes.cv))
            cvBuffers.push_back(audio);
        else if (lilv_port_is_a(plugin, port, classes.control)) {
            // The enabled port starts at 1, so the plug-in begins switched on whatever its
            // default. lilv gives NaN for a missing default, which becomes 0.
            const float value =
                port == enabledPort ? 1.0f : (std::isnan(defaults[index]) ? 0.0f : defaults[index]);
            controls.push_back(
                {lilv_node_as_string(lilv_port_get_symbol(plugin, port)), index, value, isInput});
            // This port stays out of the editable controls because process() sets it from the
            // bypass state.
            if (port == enabledPort)
                enabledControl = static_cast<int>(controls.size()) - 1;
            else if (isInput)
                describeControl(port, classes, minimums[index], maximums[index], value);
        } else if (lilv_port_is_a(plugin, port, classes.atom))
            atoms.push_back({std::vector<std::uint64_t>(atomCapacityWords, 0), isInput});
        else if (!lilv_port_has_property(plugin, port, classes.optional))
            return PluginLoadError{PluginLoadError::Kind::unknownPortType,
                                   lilv_node_as_string(lilv_port_get_symbol(plugin, port))};
    }
    // Atomics can be neither copied nor moved, so they live in an array made once the number of
    // controls is known. Entry i belongs to controls[i], a match that controlValue() and
    // setControlValue() rely on.
    requested = std::make_unique<std::atomic<float>[]>(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        requested[i].store(controls[i].value, std::memory_order_relaxed);
    // One counter for each kind of storage, advancing in the order of the first pass. For ports
    // audio in, control, audio in, the third gets inputs[1] and the second controls[0]. The type
    // tests must keep the same order in both passes, or ports would get each other's buffers.
    std::size_t audioIn = 0, audioOut = 0, cv = 0, control = 0, atom = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
        const bool isInput = lilv_port_is_a(plugin, port, classes.input);
        // Stays null for an optional port of an unknown type, which LV2 allows to be connected to
        // nothing.
        void* buffer = nullptr;
        if (lilv_port_is_a(plugin, port, classes.audio))
            buffer = isInput ? inputs[audioIn++].data() : outputs[audioOut++].data();
        else if (lilv_port_is_a(plugin, port, classes.cv))
            buffer = cvBuffers[cv++].data();
        else if (lilv_port_is_a(plugin, port, classes.control))
            buffer = &controls[control++].value;
        else if (lilv_port_is_a(plugin, port, classes.atom))
            buffer = atoms[atom++].storage.data();
        lilv_instance_connect_port(instance, index, buffer);
    }
    return std::nullopt;
}

// Records an input control for display and editing, repairing a range that cannot be used. A
// missing minimum becomes 0, and a maximum that is missing or not above the minimum becomes the
// minimum plus 1: 5 to 5 turns into 5 to 6. The default is passed on without being fitted into
// that range.
void PluginInstance::Impl::describeControl(const LilvPort* port, const PortClasses& classes, float minimum,
                                           float maximum, float defaultValue)
{
    PluginControlPort described;
    described.symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
    described.name = nodeText(lilv_port_get_name(plugin, port));
    if (described.name.empty())
        described.name = described.symbol;
    described.minimum = std::isnan(minimum) ? 0.0f : minimum;
    described.maximum =
        std::isnan(maximum) || maximum <= described.minimum ? described.minimum + 1.0f : maximum;
    described.defaultValue = defaultValue;
    described.index = lilv_port_get_index(plugin, port);
    described.isToggle = lilv_port_has_property(plugin, port, classes.toggled);
    described.isInteger = lilv_port_has_property(plugin, port, classes.integer);
    // A logarithmic scale cannot reach 0, so a port from 0 to 1 loses the mark while one from 20
    // to 20000 keeps it.
    described.isLogarithmic =
        lilv_port_has_property(plugin, port, classes.logarithmic) && described.minimum > 0.0f;
    if (lilv_port_has_property(plugin, port, classes.enumeration)) {
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        LILV_FOREACH(scale_points, i, points)
        {
            const LilvScalePoint* point = lilv_scale_points_get(points, i);
            described.choices.emplace_back(lilv_node_as_float(lilv_scale_point_get_value(point)),
                                           lilv_node_as_string(lilv_scale_point_get_label(point)));
        }
        lilv_scale_points_free(points);
        // Sorted so that the choices do not depend on the order in which lilv lists them.
        std::sort(described.choices.begin(), described.choices.end());
    }
    editableControls.push_back(std::move(described));
}

// Keeps the first X11 interface whose bundle and binary are both local files. Finding none is no
// error: x11Ui stays empty and the plug-in still loads.
void PluginInstance::Impl::findX11Ui()
{
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    LilvNode* x11 = lilv_new_uri(world.world(), LV2_UI__X11UI);
    LILV_FOREACH(uis, i, uis)
    {
        const LilvUI* ui = lilv_uis_get(uis, i);
        const LilvNode* binary = lilv_ui_get_binary_uri(ui);
        if (!lilv_ui_is_a(ui, x11) || !binary)
            continue;
        char* bundlePath = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_bundle_uri(ui)), nullptr);
        char* binaryPath = lilv_file_uri_parse(lilv_node_as_uri(binary), nullptr);
        if (bundlePath && binaryPath)
            x11Ui = PluginUiDescription{lilv_node_as_uri(lilv_ui_get_uri(ui)), bundlePath, binaryPath};
        lilv_free(bundlePath);
        lilv_free(binaryPath);
        if (x11Ui)
            break;
    }
    lilv_node_free(x11);
    lilv_uis_free(uis);
}

// Brings the requested values into the ones the plug-in reads, between two runs. The acquire pairs
// with the release in setControlValue(), so a value stored before the flag was raised is seen
// here. A change arriving during the loop raises the flag again and is taken at the latest in the
// next block.
void PluginInstance::Impl::takeRequestedControls() noexcept
{
    if (!controlsRequested.exchange(false, std::memory_order_acquire))
        return;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Output controls are written by the plug-in, and the enabled control follows the bypass
        // state, so both are passed over.
        if (controls[i].isInput && static_cast<int>(i) != enabledControl)
            controls[i].value = requested[i].load(std::memory_order_relaxed);
    }
}

// Builds the list of host features passed at instantiation. Options and features hold pointers to
// members of this object, so it must stay at one address and outlive the instance; load() keeps it
// behind a unique_ptr.
void PluginInstance::Impl::makeFeatures()
{
    auto& urids = world.urids();
    options[0] = {LV2_OPTIONS_INSTANCE,
                  0,
                  urids.map(LV2_BUF_SIZE__minBlockLength),
                  sizeof(std::int32_t),
                  urids.map(LV2_ATOM__Int),
                  &minimumBlock};
    options[1] = {LV2_OPTIONS_INSTANCE,
                  0,
                  urids.map(LV2_BUF_SIZE__maxBlockLength),
                  sizeof(std::int32_t),
                  urids.map(LV2_ATOM__Int),
                  &maximumBlock};
    // The nominal block length is given as the maximum one.
    options[2] = {LV2_OPTIONS_INSTANCE,
                  0,
                  urids.map(LV2_BUF_SIZE__nominalBlockLength),
                  sizeof(std::int32_t),
                  urids.map(LV2_ATOM__Int),
                  &maximumBlock};
    options[3] = {LV2_OPTIONS_INSTANCE,
                  0,
                  urids.map(LV2_PARAMETERS__sampleRate),
                  sizeof(float),
                  urids.map(LV2_ATOM__Float),
                  &sampleRateValue};
    // An entry with key 0 and no value ends the options.
    options[4] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};

    // Paths of the files a plug-in makes for its state are stored as they are.
    mapPath.handle = this;
    // The plug-in side frees the returned text, hence a malloc copy by strdup() and not a pointer
    // into a C++ string.
    mapPath.abstract_path = [](LV2_State_Map_Path_Handle, const char* path) { return strdup(path); };
    mapPath.absolute_path = [](LV2_State_Map_Path_Handle, const char* path) { return strdup(path); };
    makePath.handle = this;
    // LV2 takes a plain function pointer, so the lambda captures nothing and finds the object
    // through the handle. It reads stateFolder when called, which load() fills before
    // instantiation.
    makePath.path = [](LV2_State_Make_Path_Handle handle, const char* path) {
        return strdup((std::filesystem::path(static_cast<Impl*>(handle)->stateFolder) / path).c_str());
    };

    // boundedBlockLength has no data: it is a promise, kept by process() refusing blocks above
    // maximumFrames.
    featureStorage = {{LV2_URID__map, urids.mapFeature()},
                      {LV2_URID__unmap, urids.unmapFeature()},
                      {LV2_OPTIONS__options, options.data()},
                      {LV2_BUF_SIZE__boundedBlockLength, nullptr},
                      {LV2_WORKER__schedule, worker.scheduleFeature()},
                      {LV2_STATE__mapPath, &mapPath},
                      {LV2_STATE__makePath, &makePath}};
    // Pointers are taken only once the storage is complete, since adding to it later could move
    // the entries. The null after them ends the list for lilv.
    for (const auto& feature : featureStorage)
        features.push_back(&feature);
    features.push_back(nullptr);
}

// Compares what the plug-in requires with what makeFeatures() prepared, so it has to run after it.
// The error names the first required feature that is not offered.
std::optional<PluginLoadError> PluginInstance::Impl::checkRequiredFeatures() const
{
    std::set<std::string> offered;
    for (const auto& feature : featureStorage)
        offered.insert(feature.URI);
    offered.insert(LV2_OPTIONS__options);
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    std::optional<PluginLoadError> missing;
    LILV_FOREACH(nodes, i, required)
    {
        const std::string feature = lilv_node_as_uri(lilv_nodes_get(required, i));
        if (!offered.count(feature) && !missing)
            missing = PluginLoadError{PluginLoadError::Kind::unsupported, feature};
    }
    lilv_nodes_free(required);
    return missing;
}

// Finds output controls and the enabled port as well, so callers check isInput themselves. The
// pointer leads into controls, which no longer grows after connectPorts(), and callers subtract to
// get its index.
PluginInstance::Impl::Control* PluginInstance::Impl::findControl(const std::string& symbol)
{
    for (auto& control : controls) {
        if (control.symbol == symbol)
            return &control;
    }
    return nullptr;
}

// Answers either a running instance or the reason for the failure. The order matters: the state
// folder and features must exist before instantiation, when a plug-in may already use them, and
// the ports must be connected before activation.
PluginInstance::LoadResult PluginInstance::load(const std::shared_ptr<PluginWorld>& world,
                                                const std::string& uri, double sampleRate, int maximumFrames,
                                                WorkerMode workerMode)
{
    const LilvPlugin* plugin = world->plugin(uri);
    if (!plugin)
        return PluginLoadError{PluginLoadError::Kind::notFound, uri};
    // lilv drops every port of a description with a broken one.
    const auto counts = countPorts(plugin, PortClasses(world->world()));
    // Requiring an audio output here also keeps process() from dividing by zero outputs.
    if (!lilv_plugin_verify(plugin) || counts.audioInputs == 0 || counts.audioOutputs == 0)
        return PluginLoadError{PluginLoadError::Kind::invalid, uri};
    auto folder = privateStateFolder();
    if (auto* refusal = std::get_if<PluginLoadError>(&folder))
        return *refusal;
    // At least one frame, so a request for 0 gives buffers of one sample and maximumFrames()
    // answers 1.
    auto impl = std::make_unique<Impl>(world, plugin, sampleRate, std::max(maximumFrames, 1), workerMode);
    impl->stateFolder = std::move(std::get<std::string>(folder));
    impl->makeFeatures();
    if (auto error = impl->checkRequiredFeatures())
        return *error;
    impl->instance = lilv_plugin_instantiate(plugin, sampleRate, impl->features.data());
    if (!impl->instance)
        return instantiationError(plugin, uri);
    if (auto error = impl->connectPorts())
        return *error;
    impl->findX11Ui();
    // The extension data is null for a plug-in without a worker interface.
    impl->worker.attach(lilv_instance_get_handle(impl->instance),
                        static_cast<const LV2_Worker_Interface*>(
                            lilv_instance_get_extension_data(impl->instance, LV2_WORKER__interface)));
    lilv_instance_activate(impl->instance);
    return std::make_unique<PluginInstance>(std::move(impl));
}

PluginInstance::PluginInstance(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is a complete type, as its unique_ptr needs in order to delete it.
PluginInstance::~PluginInstance() = default;

// Replaces the mono signal in buffer with the plug-in's output. A frame count of 0 or less, or
// above the size the port buffers were made for, leaves the signal untouched.
void PluginInstance::process(float* buffer, int frames) noexcept
{
    auto& impl = *impl_;
    if (frames <= 0 || frames > impl.maximumFrames)
        return;
    impl.takeRequestedControls();
    const bool bypassed = impl.bypassed.load(std::memory_order_relaxed);
    // With an enabled port the plug-in still runs while bypassed and handles the switch itself.
    // Without one the run is skipped and the dry signal stays in the buffer.
    if (impl.enabledControl >= 0)
        impl.controls[static_cast<std::size_t>(impl.enabledControl)].value = bypassed ? 0.0f : 1.0f;
    else if (bypassed)
        return;
    const auto bytes = sizeof(float) * static_cast<std::size_t>(frames);
    for (auto& input : impl.inputs)
        std::memcpy(input.data(), buffer, bytes);
    // Reset before each run, because the plug-in overwrites the headers of its output ports. An
    // output offers 1024 words of 8 bytes less the 8-byte header, so 8184 bytes.
    for (auto& port : impl.atoms) {
        auto* atom = reinterpret_cast<LV2_Atom*>(port.storage.data());
        // An empty sequence in, the whole buffer offered out.
        atom->size = port.isInput ? sizeof(LV2_Atom_Sequence_Body)
                                  : static_cast<std::uint32_t>(port.storage.size() * 8 - sizeof(LV2_Atom));
        atom->type = port.isInput ? impl.sequenceType : impl.chunkType;
        if (port.isInput)
            reinterpret_cast<LV2_Atom_Sequence*>(atom)->body = {0, 0};
    }
    lilv_instance_run(impl.instance, static_cast<std::uint32_t>(frames));
    impl.worker.afterRun();
    // The mean of the outputs: with two of them each counts half, so samples 0.4 and 0.2 give 0.3.
    const float share = 1.0f / static_cast<float>(impl.outputs.size());
    // The buffer may be cleared by now, as the inputs hold copies of the signal.
    std::fill_n(buffer, frames, 0.0f);
    for (const auto& output : impl.outputs) {
        for (int i = 0; i < frames; ++i)
            buffer[i] += share * output[static_cast<std::size_t>(i)];
    }
}

// Takes effect at the next process(). Relaxed order is enough, as the flag announces no other
// data.
void PluginInstance::setBypassed(bool bypassed)
{
    impl_->bypassed.store(bypassed, std::memory_order_relaxed);
}

bool PluginInstance::isBypassed() const
{
    return impl_->bypassed.load(std::memory_order_relaxed);
}

bool PluginInstance::hasEnabledPort() const
{
    return impl_->enabledControl >= 0;
}

const std::string& PluginInstance::uri() const
{
    return impl_->uri;
}

const std::string& PluginInstance::name() const
{
    return impl_->name;
}

double PluginInstance::sampleRate() const
{
    return impl_->sampleRate;
}

int PluginInstance::maximumFrames() const
{
    return impl_->maximumFrames;
}

// Counts the buffers made by connectPorts(), one for each audio input port.
int PluginInstance::audioInputs() const
{
    return static_cast<int>(impl_->inputs.size());
}

int PluginInstance::audioOutputs() const
{
    return static_cast<int>(impl_->outputs.size());
}

// Input controls only, without the enabled port.
const std::vector<PluginControlPort>& PluginInstance::controlPorts() const
{
    return impl_->editableControls;
}

const std::optional<PluginUiDescription>& PluginInstance::x11Ui() const
{
    return impl_->x11Ui;
}

// Answers the last requested value, which the plug-in may not have received yet. Nothing for an
// unknown symbol or an output control.
std::optional<float> PluginInstance::controlValue(const std::string& symbol) const
{
    const auto* control = impl_->findControl(symbol);
    if (!control || !control->isInput)
        return std::nullopt;
    // The distance from the first element is the index: the control at controls[3] reads
    // requested[3].
    return impl_->requested[static_cast<std::size_t>(control - impl_->controls.data())].load(
        std::memory_order_relaxed);
}

// Stores the value as given, without fitting it into the port's range. Of several changes to one
// control between two blocks, the plug-in sees the last.
bool PluginInstance::setControlValue(const std::string& symbol, float value)
{
    auto* control = impl_->findControl(symbol);
    if (!control || !control->isInput)
        return false;
    impl_->requested[static_cast<std::size_t>(control - impl_->controls.data())].store(
        value, std::memory_order_relaxed);
    // Raised after the value is stored: the release makes that value visible to the thread that
    // finds the flag set.
    impl_->controlsRequested.store(true, std::memory_order_release);
    return true;
}

} // namespace qv
