/*
 * Loads, saves and closes typed models through a source that owns the model, while a separate
 * storage object holds the bytes and a serializer converts them. The base source handles the
 * model's life and its hooks; the file and key-value sources supply only the reading and writing.
 * Loading falls back to a fresh model when nothing readable is found, whereas a stored model of
 * the wrong type is an exception. With backups on, a file save goes through a temporary sibling
 * and keeps the previous file as the backup, which loading tries second.
 */
#include "dormant/platform/storage/data_source.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dormant/platform/app_host/app_host.h"
#include "dormant/platform/storage/storage_service.h"
#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "engine/storage/preference_store.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Takes the exception as a pointer so that different catch blocks can share it; they pass
// std::current_exception(), which is only set while the exception is being handled.
void LogFailure(const std::string& message, const std::exception_ptr& error) {
    engine::LogError(message);
    engine::LogError(engine::MessageOf(error));
}

std::type_index TypeOf(const DataModel& model) {
    // DataModel is polymorphic, so this yields the type of the actual object and not DataModel
    // itself.
    return typeid(model);
}

bool IsBlank(const std::string& text) {
    // Empty text counts as blank too, since the search finds nothing in it.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// "../x.dat" or "a/../../x.dat".
bool LeavesItsFolder(const std::string& path) {
    // Works on the text alone, without asking the disk. Normalizing first matters: "a/../x.dat"
    // becomes "x.dat" and stays inside, while "a/../../x.dat" becomes "../x.dat" and is caught by
    // its first part.
    const fs::path normal = fs::path(path).lexically_normal();
    return !normal.empty() && *normal.begin() == "..";
}

// Being noreturn, it can end a function that returns a value after a switch over the modes.
[[noreturn]] void UnsupportedMode(DataSourceBackupMode mode) {
    throw std::logic_error("Backup mode '" + engine::EnumName(mode) + "' is not supported.");
}

}  // namespace

void DataModel::Close() {
    if (dataSource) {
        // The source destroys its model while closing, so this object no longer exists when the
        // call returns. Nothing may touch a member after it.
        dataSource->Close(true);
    }
}

bool DataModel::Save() {
    return dataSource && dataSource->Save();
}

std::unique_ptr<DataModel> DataSourceUtilities::ConvertToDataModel(std::unique_ptr<DataModel> data,
                                                                   const DataModelType& type) {
    // Null passes through, so "nothing stored" stays distinct from "wrong type". The instance test
    // is a dynamic cast, so a model derived from the expected type is accepted as well.
    if (!data || type.isInstance(*data)) {
        return data;
    }
    throw std::logic_error("The type if data '" +
                           framework::TypeNameHelper::GetTypeDisplayName(TypeOf(*data)) +
                           "' doesn't match expected type of data model '" + type.fullName + "'");
}

// The parameter has been moved from by the time the identifier is chosen, hence this->modelType.
// That relies on modelType being declared before identifier in the class.
DataSourceBase::DataSourceBase(DataModelType modelType, const std::string& identifier)
    : modelType(std::move(modelType)), identifier(identifier.empty() ? this->modelType.name : identifier) {}

void DataSourceBase::Load() {
    // A second Load keeps the model in memory and its unsaved changes. Reading the store again
    // takes a Close first.
    if (dataModel) {
        return;
    }
    std::unique_ptr<DataModel> model = DataSourceUtilities::ConvertToDataModel(LoadDataModel(), modelType);
    if (!model) {
        model = modelType.create();
    }
    // The hook runs for a fresh model as well as for a stored one. The model has no source yet, so
    // Save called from inside the hook returns false. If the hook throws, the source stays
    // unloaded.
    model->OnAfterLoad();
    model->dataSource = this;
    dataModel = std::move(model);
}

bool DataSourceBase::Save() {
    if (!dataModel) {
        return false;
    }
    // The hook runs before serialization, so what it changes in the model is part of what gets
    // written.
    dataModel->OnBeforeSave();
    return SaveDataModel(*dataModel);
}

void DataSourceBase::Close(bool save) {
    if (!dataModel) {
        return;
    }
    if (save) {
        Save();
    }
    // The model is released whatever Save returned, and pointers obtained from GetDataModel or
    // Model dangle from here on. A caller who needs the outcome calls Save first and then
    // Close(false).
    dataModel.reset();
}

std::unique_ptr<DataModel> DataSourceBase::ReadModel(std::istream& stream,
                                                     const ISerializer& serializer) const {
    // The serializer fills an already constructed model through an untyped pointer. address
    // converts DataModel to the concrete type first, because the base part need not lie at the
    // start of the object; serialized must describe that same type. The reference cast throws
    // std::bad_cast for a serializer of the other kind, so callers test the kind beforehand.
    std::unique_ptr<DataModel> model = modelType.create();
    dynamic_cast<const IStreamSerializer&>(serializer)
        .Deserialize(stream, modelType.serialized, modelType.address(*model));
    return model;
}

std::unique_ptr<DataModel> DataSourceBase::ReadModel(std::string_view text,
                                                     const ISerializer& serializer) const {
    std::unique_ptr<DataModel> model = modelType.create();
    dynamic_cast<const IStringSerializer&>(serializer)
        .Deserialize(text, modelType.serialized, modelType.address(*model));
    return model;
}

std::string CommonFileSystemStorage::GetRootPath(StorageScope scope) {
    IAppHost* host = AppHost::Instance();
    if (!host) {
        throw std::logic_error("No application host is running, so storage has no root");
    }
    return host->StorageService().GetScopeLocation(scope);
}

bool CommonFileSystemStorage::FileExists(const std::string& path) {
    // A folder with this name does not count as a file.
    return fs::is_regular_file(path);
}

std::unique_ptr<std::ostream> CommonFileSystemStorage::CreateFile(const std::string& path) {
    // Binary mode keeps the serialized bytes free of line-end translation. Opening already empties
    // an existing file, which is why WriteFile has its bytes ready before it calls this.
    auto stream = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*stream) {
        throw StorageIoError("Cannot create '" + path + "'");
    }
    return stream;
}

std::unique_ptr<std::istream> CommonFileSystemStorage::OpenFile(const std::string& path) {
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream) {
        throw StorageIoError("Cannot open '" + path + "'");
    }
    return stream;
}

void CommonFileSystemStorage::DeleteFile(const std::string& path) {
    // Removing a file that is not there is no error. SaveDataModel and Delete rely on this when
    // they remove siblings without looking for them first.
    fs::remove(path);
}

void CommonFileSystemStorage::CopyFile(const std::string& source, const std::string& destination) {
    fs::copy_file(source, destination, fs::copy_options::none);
}

void CommonFileSystemStorage::MoveFile(const std::string& source, const std::string& destination) {
    // A plain rename may silently replace an existing file, depending on the platform. The check
    // keeps the interface's promise to refuse, so a caller that wants to replace a file deletes
    // the destination first.
    if (fs::exists(destination)) {
        throw fs::filesystem_error("The destination exists", source, destination,
                                   std::make_error_code(std::errc::file_exists));
    }
    fs::rename(source, destination);
}

bool CommonFileSystemStorage::DirectoryExists(const std::string& path) {
    return fs::is_directory(path);
}

void CommonFileSystemStorage::CreateDirectory(const std::string& path) {
    // Creates missing parents too, and accepts a folder that already exists.
    fs::create_directories(path);
}

void CommonFileSystemStorage::DeleteDirectory(const std::string& path) {
    // Removes the folder with everything below it.
    fs::remove_all(path);
}

bool PlayerPrefsStorage::ContainsKey(const std::string& key) {
    return engine::Preferences().HasKey(key);
}

bool PlayerPrefsStorage::Remove(const std::string& key) {
    if (!engine::Preferences().HasKey(key)) {
        return false;
    }
    engine::Preferences().DeleteKey(key);
    return true;
}

bool PlayerPrefsStorage::TryGetValue(const std::string& key, std::string& value) {
    // Get alone could not tell an absent key from one that holds empty text. The output is left
    // untouched when the key is absent.
    if (!engine::Preferences().HasKey(key)) {
        return false;
    }
    value = engine::Preferences().GetString(key);
    return true;
}

void PlayerPrefsStorage::Save() {
    engine::Preferences().Save();
}

std::string PlayerPrefsStorage::Get(const std::string& key) {
    return engine::Preferences().GetString(key);
}

void PlayerPrefsStorage::Set(const std::string& key, const std::string& value) {
    engine::Preferences().SetString(key, value);
}

bool InMemoryKeyValueStorage::TryGetValue(const std::string& key, std::string& value) {
    // A lookup by find neither inserts the key, as operator[] would, nor throws, as Get does.
    const auto found = values.find(key);
    if (found == values.end()) {
        return false;
    }
    value = found->second;
    return true;
}

FileSystemDataSourceBase::FileSystemDataSourceBase(DataModelType modelType, const std::string& identifier,
                                                   const std::string& path,
                                                   std::shared_ptr<IFileSystemStorage> storage,
                                                   std::shared_ptr<ISerializer> serializer,
                                                   StorageScope scope, DataSourceBackupMode backupMode)
    : DataSourceBase(std::move(modelType), identifier),
      path(path),
      scope(scope),
      backupMode(backupMode),
      serializer(std::move(serializer)),
      storage(std::move(storage)) {
    if (IsBlank(path)) {
        throw std::invalid_argument("path");
    }
    // The checks go through this-> because the pointer parameters were moved into the members and
    // are null by now.
    if (!this->storage) {
        throw std::invalid_argument("storage");
    }
    if (!this->serializer) {
        throw std::invalid_argument("serializer");
    }
    // An absolute path overrides the scope that was passed in, and Scope() then reports Undefined.
    if (fs::path(path).is_absolute()) {
        this->scope = StorageScope::Undefined;
    }
    if (this->scope == StorageScope::Undefined) {
        // Filled at once, so the storage is never asked for a root. A relative path with an
        // undefined scope is used as it stands.
        absolutePath = path;
    } else if (LeavesItsFolder(path)) {
        // A path within a scope names a file of that scope's folder, whoever made it up.
        throw std::invalid_argument("path");
    }
}

const std::string& FileSystemDataSourceBase::ActualPath() {
    // The root is looked up on first use and not in the constructor, so a source can be created
    // before a root is available. Empty means not yet resolved; after that the path stays fixed
    // for the life of the source.
    if (absolutePath.empty()) {
        absolutePath = (fs::path(storage->GetRootPath(scope)) / path).string();
    }
    return absolutePath;
}

std::string FileSystemDataSourceBase::GetAbsolutePath(DataSourceFileKind kind) {
    const std::string& actual = ActualPath();
    // Without backups all kinds name the one actual file, so asking for Backup or Temp means that
    // file as well.
    if (backupMode == DataSourceBackupMode::Disabled) {
        return actual;
    }
    const fs::path file(actual);
    // The siblings share the folder and extension of the actual file: "save/game.dat" gives
    // "save/game_bak.dat" and "save/game_tmp.dat". Moves between them therefore stay within one
    // folder.
    const auto sibling = [&file](const char* suffix) {
        return (file.parent_path() / (file.stem().string() + "_" + suffix + file.extension().string()))
            .string();
    };
    switch (kind) {
        case DataSourceFileKind::Actual:
            return actual;
        case DataSourceFileKind::Backup:
            return sibling("bak");
        case DataSourceFileKind::Temp:
            return sibling("tmp");
    }
    throw std::logic_error("File kind '" + engine::EnumName(kind) + "' is not supported.");
}

bool FileSystemDataSourceBase::Exists(DataSourceFileKind kind) {
    return storage->FileExists(GetAbsolutePath(kind));
}

void FileSystemDataSourceBase::Delete(DataSourceFileKind kind) {
    storage->DeleteFile(GetAbsolutePath(kind));
}

bool FileSystemDataSourceBase::IsExists() {
    switch (backupMode) {
        case DataSourceBackupMode::Disabled:
            return Exists(DataSourceFileKind::Actual);
        case DataSourceBackupMode::KeepPreviousCopy:
            // A backup alone is enough, because LoadDataModel can read it. A leftover temporary
            // file does not count, as loading never looks at it.
            return Exists(DataSourceFileKind::Actual) || Exists(DataSourceFileKind::Backup);
    }
    UnsupportedMode(backupMode);
}

std::unique_ptr<DataModel> FileSystemDataSourceBase::LoadDataModel() {
    switch (backupMode) {
        case DataSourceBackupMode::Disabled:
            return ReadFile(GetAbsolutePath(DataSourceFileKind::Actual));
        case DataSourceBackupMode::KeepPreviousCopy:
            // The backup is read both when the actual file is missing, as after a save that
            // stopped between its two moves, and when it exists but could not be read, since
            // ReadFile returns null for either.
            if (auto model = ReadFile(GetAbsolutePath(DataSourceFileKind::Actual))) {
                return model;
            }
            return ReadFile(GetAbsolutePath(DataSourceFileKind::Backup));
    }
    UnsupportedMode(backupMode);
}

std::unique_ptr<DataModel> FileSystemDataSourceBase::PeekModel(DataSourceFileKind kind) {
    // Goes past the loaded model, which stays as it is. The result has no source, so its Save
    // returns false and its Close does nothing; the caller owns it.
    std::unique_ptr<DataModel> model =
        DataSourceUtilities::ConvertToDataModel(ReadFile(GetAbsolutePath(kind)), modelType);
    if (model) {
        model->OnAfterLoad();
    }
    return model;
}

std::unique_ptr<DataModel> FileSystemDataSourceBase::ReadFile(const std::string& file) {
    if (!storage->FileExists(file)) {
        return nullptr;
    }
    // A serializer that offers both forms is used as a stream here and in WriteFile. The two must
    // agree, or a file would be read in another form than it was written.
    const bool isStream = dynamic_cast<const IStreamSerializer*>(serializer.get()) != nullptr;
    const bool isText = dynamic_cast<const IStringSerializer*>(serializer.get()) != nullptr;
    if (!isStream && !isText) {
        engine::LogError("Unsupported serializer type: " + serializer->TypeName());
        return nullptr;
    }
    try {
        const std::unique_ptr<std::istream> stream = storage->OpenFile(file);
        if (isStream) {
            return ReadModel(*stream, *serializer);
        }
        std::ostringstream text;
        // The text form needs the whole content at once, so the stream is drained into memory
        // first.
        text << stream->rdbuf();
        return ReadModel(text.str(), *serializer);
    } catch (const StorageIoError&) {
        LogFailure("Failed to load file '" + file + "'. See below for details.", std::current_exception());
    } catch (const std::ios_base::failure&) {
        LogFailure("Failed to load file '" + file + "'. See below for details.", std::current_exception());
    } catch (const std::exception&) {
        LogFailure("Failed to deserialize object from file '" + file + "'. See below for details.",
                   std::current_exception());
    }
    return nullptr;
}

bool FileSystemDataSourceBase::WriteFile(const std::string& file, DataModel& model) {
    if (auto* hierarchical = dynamic_cast<IHierarchicalFileSystemStorage*>(storage.get())) {
        const std::string directory = fs::path(file).parent_path().string();
        // A bare file name such as "x.dat" has no parent, and there is no folder to create for it.
        if (!directory.empty() && !hierarchical->DirectoryExists(directory)) {
            hierarchical->CreateDirectory(directory);
        }
    }
    const auto* streamSerializer = dynamic_cast<const IStreamSerializer*>(serializer.get());
    const auto* textSerializer = dynamic_cast<const IStringSerializer*>(serializer.get());
    if (!streamSerializer && !textSerializer) {
        engine::LogError("Unsupported serializer type: " + serializer->TypeName());
        return false;
    }
    // Serialized before the file is touched, so that a model that cannot be written leaves the old file
    // whole.
    std::string bytes;
    try {
        if (streamSerializer) {
            std::ostringstream buffer;
            streamSerializer->Serialize(buffer, modelType.serialized, modelType.address(model));
            bytes = buffer.str();
        } else {
            bytes = textSerializer->Serialize(modelType.serialized, modelType.address(model));
        }
    } catch (const std::exception&) {
        LogFailure("Failed to serialize object to file '" + file + "'. See below for details.",
                   std::current_exception());
        return false;
    }
    try {
        const std::unique_ptr<std::ostream> stream = storage->CreateFile(file);
        stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out, so that a late write error shows in the stream state
        // tested next. The exception thrown there lands in the handler below and becomes a logged
        // false.
        stream->flush();
        if (!*stream) {
            throw StorageIoError("Cannot write '" + file + "'");
        }
    } catch (const std::exception&) {
        LogFailure("Failed to save file '" + file + "'. See below for details.", std::current_exception());
        return false;
    }
    // The stream was closed at the end of the try block, so SaveDataModel can move the file
    // straight away.
    return true;
}

bool FileSystemDataSourceBase::SaveDataModel(DataModel& model) {
    switch (backupMode) {
        case DataSourceBackupMode::Disabled:
            return WriteFile(GetAbsolutePath(DataSourceFileKind::Actual), model);
        case DataSourceBackupMode::KeepPreviousCopy: {
            const std::string temp = GetAbsolutePath(DataSourceFileKind::Temp);
            const std::string actual = GetAbsolutePath(DataSourceFileKind::Actual);
            const std::string backup = GetAbsolutePath(DataSourceFileKind::Backup);
            // A failed write stops here, with the actual file and the backup both untouched.
            if (!WriteFile(temp, model)) {
                return false;
            }
            // With no actual file, on a first save or after an interrupted one, the existing
            // backup is left alone, as it may be the only readable copy.
            if (storage->FileExists(actual)) {
                // MoveFile refuses an existing destination, so the old backup has to go first. The
                // actual file is still in place at this point, and once it has become the backup
                // its name is free for the temporary file.
                storage->DeleteFile(backup);
                storage->MoveFile(actual, backup);
            }
            storage->MoveFile(temp, actual);
            return true;
        }
    }
    UnsupportedMode(backupMode);
}

void FileSystemDataSourceBase::Delete() {
    switch (backupMode) {
        case DataSourceBackupMode::Disabled:
            Delete(DataSourceFileKind::Actual);
            return;
        case DataSourceBackupMode::KeepPreviousCopy:
            Delete(DataSourceFileKind::Temp);
            Delete(DataSourceFileKind::Actual);
            // The backup has to go too, or the next Load would bring the deleted data back. A
            // model already in memory is not affected, and saving it creates the file again.
            Delete(DataSourceFileKind::Backup);
            return;
    }
    UnsupportedMode(backupMode);
}

KeyValueDataSourceBase::KeyValueDataSourceBase(DataModelType modelType, const std::string& identifier,
                                               const std::string& key,
                                               std::shared_ptr<IKeyValueStorage> storage,
                                               std::shared_ptr<ISerializer> serializer)
    : DataSourceBase(std::move(modelType), identifier),
      key(key),
      serializer(std::move(serializer)),
      storage(std::move(storage)) {
    // The text parameter was copied and can be tested directly; the two pointers were moved and
    // are tested through their members.
    if (IsBlank(key)) {
        throw std::invalid_argument("key");
    }
    if (!this->storage) {
        throw std::invalid_argument("storage");
    }
    if (!this->serializer) {
        throw std::invalid_argument("serializer");
    }
}

std::unique_ptr<DataModel> KeyValueDataSourceBase::LoadDataModel() {
    // Text comes first here, unlike in the file source: a serializer with both forms stores plain
    // text under the key. SaveDataModel makes the same choice, and the two must stay in step.
    const bool isText = dynamic_cast<const IStringSerializer*>(serializer.get()) != nullptr;
    const bool isStream = dynamic_cast<const IStreamSerializer*>(serializer.get()) != nullptr;
    if (!isText && !isStream) {
        engine::LogError("Unsupported serializer type: " + serializer->TypeName());
        return nullptr;
    }
    std::string value;
    if (!storage->TryGetValue(key, value)) {
        // An absent key is logged as an error even on a first run. Load still succeeds, since null
        // makes it create a fresh model.
        engine::LogError("Failed to get data by key '" + key + "'");
        return nullptr;
    }
    try {
        if (isText) {
            return ReadModel(std::string_view(value), *serializer);
        }
        // The store holds text only, so stream output is kept as Base64 and must be decoded before
        // it is read.
        const std::vector<std::uint8_t> bytes = DecodeBase64(value);
        std::istringstream stream(std::string(bytes.begin(), bytes.end()));
        return ReadModel(stream, *serializer);
    } catch (const std::exception&) {
        LogFailure("Failed to deserialize object from data by key '" + key + "'. See below for details.",
                   std::current_exception());
    }
    return nullptr;
}

std::unique_ptr<DataModel> KeyValueDataSourceBase::PeekModel() {
    // Reads the key again without replacing or attaching the loaded model; an absent key is logged
    // as in a normal load.
    std::unique_ptr<DataModel> model = DataSourceUtilities::ConvertToDataModel(LoadDataModel(), modelType);
    if (model) {
        model->OnAfterLoad();
    }
    return model;
}

bool KeyValueDataSourceBase::SaveDataModel(DataModel& model) {
    const auto* textSerializer = dynamic_cast<const IStringSerializer*>(serializer.get());
    const auto* streamSerializer = dynamic_cast<const IStreamSerializer*>(serializer.get());
    if (!textSerializer && !streamSerializer) {
        engine::LogError("Unsupported serializer type: '" + serializer->TypeName());
        return false;
    }
    try {
        std::string text;
        if (textSerializer) {
            // Serialization finishes before the storage is touched, so a model that cannot be
            // serialized leaves the old value under the key.
            text = textSerializer->Serialize(modelType.serialized, modelType.address(model));
        } else {
            std::ostringstream buffer;
            streamSerializer->Serialize(buffer, modelType.serialized, modelType.address(model));
            const std::string bytes = buffer.str();
            text = EncodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        }
        storage->Set(key, text);
        // Set only changes the entry; the storage is asked separately to save. An exception from
        // either step is logged and returned as false.
        storage->Save();
    } catch (const std::exception&) {
        LogFailure("Failed to serialize object for key '" + key + "'. See below for details.",
                   std::current_exception());
        return false;
    }
    return true;
}

}  // namespace platform
